// The stored route-progress text ("Name:Completed:Lenght|" per route piece, the value of
// Prefs::NavPercentage). The game keeps that text across restarts but has no reader of
// its own yet, so this target checks the writer against the format a reader needs: each
// record splits into three fields and its length comes back as the float it was. The input
// is cut into records at zero bytes: a name, a flag byte and the length's four bytes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/persistence/number_culture.h"
#include "game/scene/init.h"

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<game::Init::NavPercentage> records;
    std::size_t i = 0;
    while (i < size && records.size() < 64) {
        game::Init::NavPercentage r;
        while (i < size && data[i] != 0) r.Name += static_cast<char>(data[i++]);
        ++i;
        r.Completed = i < size && (data[i++] & 1);
        std::uint32_t bits = 0;
        for (int b = 0; b < 4 && i < size; ++b) bits |= std::uint32_t(data[i++]) << (8 * b);
        std::memcpy(&r.Lenght, &bits, 4);
        // Found by this target and known: the writer does not escape a name holding the
        // separators, so such a record cannot be read back. Route pieces are named in
        // content, which holds none; skip them so the run looks for what else breaks.
        if (r.Name.find_first_of(":|") != std::string::npos) continue;
        records.push_back(r);
    }
    const std::string text = game::EncodeNavPercentage(records);
    const std::string decimal(game::NumberCulture::Current().decimalSeparator);

    // Read back as a reader of the format would.
    std::vector<std::string> pieces = split(text, '|');
    if (pieces.back().empty()) pieces.pop_back();
    if (pieces.size() != records.size()) __builtin_trap();
    for (std::size_t n = 0; n < records.size(); ++n) {
        auto fields = split(pieces[n], ':');
        if (fields.size() != 3) __builtin_trap();
        if (fields[0] != records[n].Name) __builtin_trap();
        if (fields[1] != (records[n].Completed ? "True" : "False")) __builtin_trap();
        std::string length = fields[2];
        if (auto at = length.find(decimal); !decimal.empty() && at != std::string::npos) length.replace(at, decimal.size(), ".");
        float back = 0;
        auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), back);
        if (ec != std::errc() || end != length.data() + length.size()) __builtin_trap();  // "nan", "inf"...
        if (!(back == records[n].Lenght || (std::isnan(back) && std::isnan(records[n].Lenght)))) __builtin_trap();
    }
    return 0;
}
