// The UI's rich-text parser on any bytes: every label the game or a translator writes goes
// through it each frame.
#include <cstdint>
#include <string_view>

#include "engine/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto runs = engine::ParseRichText(text, engine::Color(1, 1, 1, 1));
    std::string stripped = engine::StripRichText(text);
    // The runs hold exactly the text without its tags.
    std::string joined;
    for (const auto& r : runs) joined += r.text;
    if (joined != stripped) __builtin_trap();
    engine::Color c;
    engine::ParseTagColor(text, c);
    return 0;
}
