// Shader building and mesh upload on a real context.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/gl/fullscreen_triangle.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/texture.h"
#include "gl_test.h"

namespace {

using engine::Vector3;
using namespace frontend;

using GlResources = gl_test::GlTest;

TEST_F(GlResources, ShaderErrorsNameTheProgramAndTheStage) {
    auto broken = ShaderProgram::Build("Broken", FullscreenTriangle::vertexSource(),
                                       "#version 330 core\nout vec4 c; void main() { c = undefinedThing; }\n");
    EXPECT_FALSE(broken);
    EXPECT_TRUE(engine::Debug::contains("shader 'Broken': fragment stage does not compile"));
    EXPECT_TRUE(engine::Debug::contains("undefinedThing"));  // the driver's own words follow

    auto fine = ShaderProgram::Build("Fine", FullscreenTriangle::vertexSource(),
                                     "#version 330 core\nuniform float uLevel; out vec4 c; void main() { c = vec4(uLevel); }\n");
    ASSERT_TRUE(fine);
    EXPECT_GE(fine->uniform("uLevel"), 0);
    EXPECT_EQ(fine->uniform("uMissing"), -1);
}

// count separate triangles, without normals or uvs.
void triangles(engine::Mesh& m, int count) {
    m.Clear();
    for (int i = 0; i < count; ++i) {
        int base = int(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{float(i), 0, 0}, {float(i), 1, 0}, {float(i) + 1, 0, 2}});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
    }
}

TEST_F(GlResources, MeshesUploadOnceAndAgainWhenTheirVersionChanges) {
    MeshCache cache;
    engine::Mesh two, five;
    triangles(two, 2);
    triangles(five, 5);
    const GpuMesh& first = cache.upload(7, 1, two);
    EXPECT_EQ(first.indexCount, 6);
    EXPECT_EQ(first.localBounds.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(first.localBounds.max(), (Vector3{2, 1, 2}));
    GLuint vao = first.vao;

    EXPECT_EQ(cache.upload(7, 1, five).indexCount, 6);  // same version: kept
    const GpuMesh& changed = cache.upload(7, 2, five);
    EXPECT_EQ(changed.indexCount, 15);
    EXPECT_NE(changed.vao, 0u);
    (void)vao;
    EXPECT_EQ(cache.size(), 1u);
    cache.release(7);
    EXPECT_EQ(cache.find(7), nullptr);
}

TEST_F(GlResources, TrianglesNamingMissingVerticesAreDroppedWithAWarningAndFromTheirSubMesh) {
    engine::Mesh m;
    m.setName("Broken");
    triangles(m, 4);
    m.triangles[4] = 99;
    m.triangles[6] = -1;
    m.triangles.push_back(0);  // a stray index that makes no triangle
    m.subMeshes = {{0, 6}, {6, 6}};  // triangles 0-1 and 2-3; 1 and 2 are broken
    MeshCache cache;
    const GpuMesh& gpu = cache.upload(3, 1, m);
    EXPECT_EQ(gpu.indexCount, 6);
    EXPECT_TRUE(engine::Debug::contains("mesh 3 'Broken': 2 triangles name missing vertices, 1 stray indices"));
    ASSERT_EQ(gpu.subMeshes.size(), 2u);
    EXPECT_EQ(gpu.subMeshes[0].first, 0);
    EXPECT_EQ(gpu.subMeshes[0].count, 3);
    EXPECT_EQ(gpu.subMeshes[1].first, 3);  // moved up over the dropped triangles
    EXPECT_EQ(gpu.subMeshes[1].count, 3);
}

}  // namespace

// Mipmaps are made on the CPU (a software driver would compile a blit program for the
// first texture of each kind, a long frame): every level is there, down to 1x1, and holds
// the mean of the level above, odd sizes included.
TEST_F(GlResources, MipmappedTexturesGetEveryLevelAveragedFromTheOneAbove) {
    struct Case {
        int width, height;
        TextureFormat format;
    };
    for (const Case& c : {Case{8, 4, TextureFormat::Rgba8}, Case{5, 3, TextureFormat::Rgba8}, Case{6, 1, TextureFormat::Alpha8}}) {
        const int channels = c.format == TextureFormat::Alpha8 ? 1 : 4;
        // Left half dark, right half bright: the means are known at every level.
        std::vector<std::uint8_t> px(size_t(c.width * c.height * channels));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < channels; ++k)
                    px[size_t((y * c.width + x) * channels + k)] = x < c.width / 2 ? 40 : 200;
        auto t = Texture::Create(c.width, c.height, c.format, px.data(), {.mipmaps = true});
        ASSERT_TRUE(t);
        t->bind(0);
        int w = c.width, h = c.height, level = 0;
        while (w > 1 || h > 1) {
            ++level;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            GLint gw = 0, gh = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &gw);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &gh);
            EXPECT_EQ(gw, w) << c.width << "x" << c.height << " level " << level;
            EXPECT_EQ(gh, h) << c.width << "x" << c.height << " level " << level;
        }
        // The 1x1 level lies between the two halves, and level 1 of 8x4 is exactly 2 dark, 2 bright.
        std::vector<std::uint8_t> last(4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, last.data());
        EXPECT_GT(last[0], 40) << c.width << "x" << c.height;
        EXPECT_LT(last[0], 200) << c.width << "x" << c.height;
        if (c.width == 8) {
            std::vector<std::uint8_t> one(4 * 2 * 4);
            glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, one.data());
            EXPECT_EQ(one[0], 40);
            EXPECT_EQ(one[3 * 4], 200);
        }
        GLint complete = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level + 1, GL_TEXTURE_WIDTH, &complete);
        EXPECT_EQ(complete, 0) << "no level past 1x1";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
