#pragma once
// Turns labels into textured glyph quads in a UI batch, with the glyphs in one R8 atlas
// texture filled on demand.
#include <memory>
#include <string_view>

#include "frontend/gl/texture.h"
#include "frontend/text/font_face.h"
#include "frontend/text/glyph_atlas.h"
#include "frontend/text/text_layout.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

class TextRenderer {
public:
    // Looks up the UI font; with no font at all, labels draw nothing (the log says why).
    static std::unique_ptr<TextRenderer> Create();

    // Once per frame before any text: a full atlas starts again here, never mid-frame, so
    // quads already in a batch keep pointing at the right glyphs.
    void beginFrame();
    void addText(UiBatch& batch, std::string_view text, const TextStyle& style, engine::Rect rect);
    // Layout only, e.g. to size a box to its text.
    TextLayout layout(std::string_view text, const TextStyle& style, engine::Rect rect);

    FontFace* face() { return face_.get(); }
    const Texture* atlasTexture() const { return texture_.get(); }

private:
    TextRenderer() = default;
    void upload();

    std::unique_ptr<FontFace> face_;
    GlyphAtlas atlas_{2048};
    std::unique_ptr<Texture> texture_;
    std::vector<UiVertex> scratch_;
    bool reportedFull_ = false;
};

}  // namespace frontend
