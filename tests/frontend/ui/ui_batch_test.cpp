/*
 * Checks how a UiBatch gathers quads and triangles: vertices go into one shared list, and
 * additions in a row join one draw until the texture or clip changes. Clips and opacities nest
 * through push and pop calls, and whatever is on top when something is added applies to it.
 * Nothing is rendered; the tests read the outcome back from draws() and vertices().
 */
#include "frontend/ui/ui_batch.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Rect;
using frontend::Texture;
using frontend::UiBatch;

// Only the address matters to the batch.
const Texture* fakeTexture(int n) { return reinterpret_cast<const Texture*>(static_cast<std::uintptr_t>(16 * n)); }

TEST(UiBatch, MergesDrawsUntilTheTextureOrClipChanges) {
    UiBatch b;
    b.addQuad(nullptr, {0, 0, 10, 10}, {}, Color::white());
    b.addQuad(nullptr, {20, 0, 10, 10}, {}, Color::white());
    b.addQuad(fakeTexture(1), {40, 0, 10, 10}, {}, Color::white());
    b.pushClip({0, 0, 100, 100});
    b.addQuad(fakeTexture(1), {60, 0, 10, 10}, {}, Color::white());
    b.popClip();
    ASSERT_EQ(b.draws().size(), 3u);
    // Two quads of six vertices each: 2 x 6 = 12.
    EXPECT_EQ(b.draws()[0].count, 12u);
    EXPECT_EQ(b.draws()[1].texture, fakeTexture(1));
    EXPECT_FALSE(b.draws()[1].clipped);
    EXPECT_TRUE(b.draws()[2].clipped);
    EXPECT_EQ(b.vertices().size(), 24u);
}

TEST(UiBatch, NestedClipsIntersectAndHiddenImagesAreDropped) {
    UiBatch b;
    b.pushClip({0, 0, 100, 100});
    b.pushClip({50, 50, 100, 100});
    b.addQuad(nullptr, {60, 60, 10, 10}, {}, Color::white());
    b.addQuad(nullptr, {0, 0, 40, 40}, {}, Color::white());  // outside the inner clip
    ASSERT_EQ(b.draws().size(), 1u);
    // The inner clip spans 50 to 150 and the outer 0 to 100 on both axes, so 50 to 100 is left.
    EXPECT_EQ(b.draws()[0].clip, (Rect{50, 50, 50, 50}));
    b.popClip();
    b.addQuad(nullptr, {0, 0, 40, 40}, {}, Color::white());
    EXPECT_EQ(b.draws().back().clip, (Rect{0, 0, 100, 100}));
    b.popClip();
    b.popClip();  // one too many does no harm
    b.addQuad(nullptr, {500, 500, 4, 4}, {}, Color::white());
    EXPECT_FALSE(b.draws().back().clipped);
}

TEST(UiBatch, OpacityGroupsMultiply) {
    UiBatch b;
    b.pushOpacity(0.5f);
    b.pushOpacity(0.5f);
    b.addQuad(nullptr, {0, 0, 10, 10}, {}, {1, 1, 1, 0.8f});
    // Both groups and the quad's own alpha count: 0.5 x 0.5 x 0.8 = 0.2.
    EXPECT_FLOAT_EQ(b.vertices()[0].a, 0.2f);
    std::vector<frontend::UiVertex> glyph(6, {0, 0, 0, 0, 1, 1, 1, 1});
    b.addTriangles(fakeTexture(2), glyph);
    EXPECT_FLOAT_EQ(b.vertices().back().a, 0.25f);
    b.popOpacity();
    b.pushOpacity(0);  // a hidden group adds nothing
    size_t before = b.vertices().size();
    b.addQuad(nullptr, {0, 0, 10, 10}, {}, Color::white());
    b.addTriangles(nullptr, glyph);
    EXPECT_EQ(b.vertices().size(), before);
}

}  // namespace
