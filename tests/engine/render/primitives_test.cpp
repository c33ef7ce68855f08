// Generated meshes: consistent winding, normals and bounds for every shape.
#include <functional>

#include "engine/content/asset_file.h"
#include "engine/render/primitives.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {

// Describes one generated mesh per table row and runs the same geometry checks over every row.
// Each row carries a builder, and the test calls it on an empty mesh and then walks the resulting
// triangles, normals and vertices. The separate tests below cover what a table cannot: the exact
// edges and texture lengths of a road, and the sub-mesh runs of meshes built from content or in
// code.
struct Shape {
    const char* name;
    std::function<void(Mesh&)> build;
    Vector3 size;  // expected bounds
    int triangles;
};

// GoogleTest finds this by argument-dependent lookup and prints the shape's name in failures
// instead of its raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Three real pieces, of lengths 10, about 14.14 and 20. The repeated {10, 0, 20} adds a piece of
// zero length, which has no direction of its own.
const std::vector<Vector3> bend = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 0, 20}, {30, 0, 20}};

// The counts follow from the faces. The box has 6 sides of 2 triangles, 12 in all; the bending
// road has 3 real pieces of 2, so 6. An empty size means that the bounds are not compared.
const Shape shapes[] = {
    {"box", [](Mesh& m) { BuildBox(m, {2, 1, 4}); }, {2, 1, 4}, 12},
    {"cylinder", [](Mesh& m) { BuildCylinder(m, 0.5f, 2, 16); }, {1, 2, 1}, 64},
    {"wedge", [](Mesh& m) { BuildWedge(m, {2, 1, 3}); }, {2, 1, 3}, 8},
    {"plane", [](Mesh& m) { BuildPlane(m, {10, 0, 6}); }, {10, 0, 6}, 2},
    {"straight road", [](Mesh& m) { BuildRoad(m, {{0, 0, -25}, {0, 0, 25}}, 7); }, {7, 0, 50}, 2},
    {"bending road", [](Mesh& m) { BuildRoad(m, bend, 8); }, {}, 6},
};

class Primitives : public testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(Primitives, FacesWindClockwiseAboutTheirNormalsAndFitTheBounds) {
    Mesh m;
    GetParam().build(m);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_EQ(m.triangles.size() % 3, 0u);
    EXPECT_EQ(m.triangleCount(), GetParam().triangles);
    for (std::size_t i = 0; i < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        // Indices are checked before use, because the lines below read vertices and normals with
        // them.
        for (int v : {a, b, c}) ASSERT_TRUE(v >= 0 && v < static_cast<int>(m.vertices.size()));
        Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The cross product's length is twice the triangle's area. Near zero its direction means
        // nothing, so the facing check below would be void.
        ASSERT_GT(face.magnitude(), 1e-6f) << "degenerate triangle " << i / 3;
        // A positive dot product means that the winding and the stored normal point to the same
        // side. Swapping two indices would turn the sign.
        for (int v : {a, b, c}) EXPECT_GT(Vector3::Dot(face, m.normals[v]), 0) << "triangle " << i / 3;
    }
    for (Vector3 n : m.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-4);
    for (Vector3 p : m.vertices) {
        // The box is grown slightly so that corners lying exactly on its surface do not fail
        // through rounding.
        EXPECT_TRUE(Bounds({m.bounds.center, m.bounds.size + Vector3::one() * 1e-4f}).Contains(p)) << p;
    }
    if (GetParam().size != Vector3{}) {
        EXPECT_NEAR(Vector3::Distance(m.bounds.size, GetParam().size), 0, 1e-3) << m.bounds.size;
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "bending road" becomes
// "bending_road".
INSTANTIATE_TEST_SUITE_P(EachShape, Primitives, testing::ValuesIn(shapes), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(Road, KeepsItsWidthThroughBendsAndRepeatsItsTextureAlongIt) {
    Mesh m;
    BuildRoad(m, bend, 8);
    ASSERT_EQ(m.vertices.size(), 8u);  // the doubled point is dropped
    // Straight pieces are exactly the width; at a bend the edges sit on both pieces' edges.
    EXPECT_NEAR(Vector3::Distance(m.vertices[0], m.vertices[1]), 8, 1e-4);
    // Vertices come in pairs across the road, so the middle of the second pair must be the second
    // path point, (0, 0, 10).
    Vector3 joint = (m.vertices[2] + m.vertices[3]) * 0.5f;
    EXPECT_NEAR(Vector3::Distance(joint, {0, 0, 10}), 0, 1e-4);
    // Half the width of 8 is 4, so the joint's left vertex should have x = -4; taking away -4
    // leaves 0.
    Vector3 leftEdge = m.vertices[2] - Vector3{-4, 0, 0};
    EXPECT_NEAR(leftEdge.x, 0, 1e-4);  // the left edge of the first piece runs straight on to the joint
    // The texture repeats once per road width: about 44.14 units of length over 8 gives roughly
    // 5.52 at the end.
    float length = 10 + std::sqrt(200.0f) + 20;
    EXPECT_NEAR(m.uv.back().y, length / 8, 1e-4);
    EXPECT_EQ(m.uv[0], Vector2(0, 0));
    EXPECT_EQ(m.uv[1], Vector2(1, 0));

    // The same mesh is built again, so the triangles of the earlier road must be cleared, not just
    // left alone.
    BuildRoad(m, {{1, 0, 1}}, 8);  // one point makes no road
    EXPECT_EQ(m.triangleCount(), 0);
}

TEST(SubMeshes, RunsAreWholeTrianglesInsideTheListAndSurviveBuildingTheShape) {
    std::string error;
    auto loaded = BuildAsset(nlohmann::json::parse(R"({"Mesh": {"shape": "box", "size": [1, 1, 1],
        "subMeshes": [{"indexStart": 0, "indexCount": 6}, {"indexStart": 6, "indexCount": 500}, {"indexStart": 7}]}})"),
                             "test", error);
    ASSERT_TRUE(loaded) << error;
    auto& m = dynamic_cast<Mesh&>(*loaded);
    // All three runs are kept, even the one that ends up empty, so the indices of later runs do
    // not shift.
    ASSERT_EQ(m.subMeshCount(), 3);
    EXPECT_EQ(m.subMesh(0).indexCount, 6);
    EXPECT_EQ(m.subMesh(1).indexStart, 6);
    // A box has 12 triangles and so 36 indices; from 6 on only 30 remain of the 500 asked for.
    EXPECT_EQ(m.subMesh(1).indexCount, 36 - 6);  // cut at the end of the list
    EXPECT_EQ(m.subMesh(2).indexStart, 6);       // back to a whole triangle
    EXPECT_EQ(m.subMesh(2).indexCount, 0);
    // Asking for a run past the last one gives an empty run.
    EXPECT_EQ(m.subMesh(3).indexCount, 0);

    Mesh plain;
    BuildPlane(plain, {1, 0, 1});
    // A mesh without listed runs counts as a single one covering its whole triangle list, here 2
    // triangles or 6 indices.
    EXPECT_EQ(plain.subMeshCount(), 1);
    EXPECT_EQ(plain.subMesh(0).indexCount, 6);
    EXPECT_EQ(plain.subMesh(1).indexCount, 0);
}
