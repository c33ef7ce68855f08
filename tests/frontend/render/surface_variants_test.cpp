// Which compiled surface program draws a material: only the paths the material uses are in
// it, and the cab's small pictures take the cheap one whatever the material.
#include <gtest/gtest.h>

#include "frontend/render/surface_shaders.h"

namespace {

using frontend::SurfaceMaterial;
using frontend::SurfaceShader;
using frontend::SurfaceVariant;

TEST(SurfaceVariants, EachMaterialIsDrawnByTheProgramOfWhatItUses) {
    // Never read: only whether a material has a detail texture counts.
    static const int marker = 0;
    const auto* detail = reinterpret_cast<const frontend::Texture*>(&marker);
    struct Case {
        const char* what;
        SurfaceShader shader;
        bool specular;
        bool detailed;
        float gloss;
        SurfaceVariant expected;
    };
    const Case cases[] = {
        {"a shiny dry surface", SurfaceShader::Standard, true, false, -1, SurfaceVariant::StandardSpecular},
        {"a road at its dry gloss", SurfaceShader::Standard, true, false, 0.7f, SurfaceVariant::StandardSpecular},
        {"a road in the rain", SurfaceShader::Standard, true, false, 0.9f, SurfaceVariant::Standard},
        {"a wet road with its shine off", SurfaceShader::Standard, false, false, 0.75f, SurfaceVariant::Standard},
        {"ground with detail paint", SurfaceShader::Standard, false, true, -1, SurfaceVariant::Standard},
        {"Standard with nothing of its own", SurfaceShader::Standard, false, false, -1, SurfaceVariant::Diffuse},
        {"Diffuse, even with a shine set", SurfaceShader::Diffuse, true, false, 0.9f, SurfaceVariant::Diffuse},
        {"Unlit", SurfaceShader::Unlit, true, true, 0.9f, SurfaceVariant::Unlit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceMaterial m;
        m.shader = c.shader;
        m.specularHighlights = c.specular;
        m.detailTexture = c.detailed ? detail : nullptr;
        m.gloss = c.gloss;
        EXPECT_EQ(frontend::surfaceVariant(m, false), c.expected);
        // The cheapest settings have no shine: only a surface that is shiny and nothing else loses it.
        EXPECT_EQ(frontend::surfaceVariant(m, false, false),
                  c.expected == SurfaceVariant::StandardSpecular ? SurfaceVariant::Diffuse : c.expected);
        // In a mirror or on the navigation screen everything lit takes the cab's program.
        EXPECT_EQ(frontend::surfaceVariant(m, true),
                  c.shader == SurfaceShader::Unlit ? SurfaceVariant::Unlit : SurfaceVariant::CabView);
    }
}

TEST(SurfaceVariants, OnlyTheCabsPicturesCountAsCabViews) {
    EXPECT_TRUE(frontend::cabViewSized(160, 224)) << "a mirror";
    EXPECT_TRUE(frontend::cabViewSized(400, 240)) << "the navigation screen";
    EXPECT_FALSE(frontend::cabViewSized(640, 240)) << "the menu's preview";
    EXPECT_FALSE(frontend::cabViewSized(760, 500)) << "the garage stage";
    EXPECT_FALSE(frontend::cabViewSized(440, 620)) << "the route map";
}

}  // namespace
