// The stored route progress (Prefs::NavPercentage: "Name:Completed:Lenght|" per route
// piece) as the driving scene reads it at start, from any bytes a damaged or edited save
// may hold. A refusal (std::runtime_error) is the reader's answer to a short record; what
// it reads must survive being written and read again unchanged.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/app/debug.h"
#include "game/scene/init.h"

namespace {

bool same(const std::vector<game::Init::NavPercentage>& a, const std::vector<game::Init::NavPercentage>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Completed != b[i].Completed || a[i].Lenght != b[i].Lenght) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Debug::setPrinting(false), true);
    (void)quiet;
    engine::Debug::clearCaptured();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<game::Init::NavPercentage> records;
    try {
        records = game::DecodeNavPercentage(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto& r : records)
        if (!std::isfinite(r.Lenght) || r.Lenght < 0) __builtin_trap();
    const std::string again = game::EncodeNavPercentage(records);
    std::vector<game::Init::NavPercentage> back;
    try {
        back = game::DecodeNavPercentage(again);
    } catch (const std::runtime_error&) {
        __builtin_trap();  // the reader refuses what the writer wrote
    }
    if (!same(records, back)) __builtin_trap();
    return 0;
}
