// Shader building and mesh upload on a real context.
#include <gtest/gtest.h>

#include "frontend/gl/fullscreen_triangle.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/shader_program.h"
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

MeshData triangles(int count) {
    MeshData m;
    for (int i = 0; i < count; ++i) {
        auto base = std::uint32_t(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{float(i), 0, 0}, {float(i), 1, 0}, {float(i) + 1, 0, 2}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

TEST_F(GlResources, MeshesUploadOnceAndAgainWhenTheirVersionChanges) {
    MeshCache cache;
    const GpuMesh& first = cache.upload(7, 1, triangles(2));
    EXPECT_EQ(first.indexCount, 6);
    EXPECT_EQ(first.localBounds.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(first.localBounds.max(), (Vector3{2, 1, 2}));
    GLuint vao = first.vao;

    EXPECT_EQ(cache.upload(7, 1, triangles(5)).indexCount, 6);  // same version: kept
    const GpuMesh& changed = cache.upload(7, 2, triangles(5));
    EXPECT_EQ(changed.indexCount, 15);
    EXPECT_NE(changed.vao, 0u);
    (void)vao;
    EXPECT_EQ(cache.size(), 1u);
    cache.release(7);
    EXPECT_EQ(cache.find(7), nullptr);
}

TEST_F(GlResources, TrianglesNamingMissingVerticesAreDroppedWithAWarning) {
    MeshData m = triangles(2);
    m.indices[4] = 99;
    m.indices.push_back(0);  // a stray index that makes no triangle
    MeshCache cache;
    EXPECT_EQ(cache.upload(3, 1, m).indexCount, 3);
    EXPECT_TRUE(engine::Debug::contains("mesh 3: 1 triangles name missing vertices, 1 stray indices"));
}

}  // namespace
