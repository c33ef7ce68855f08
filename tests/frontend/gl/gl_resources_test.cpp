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
