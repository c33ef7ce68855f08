#pragma once
// Triangle meshes. Content describes them as primitives the game's generated pieces are made
// of (see primitives.h); a front face winds clockwise seen from the side its normal points to.
//
//   {"Mesh": {"shape": "box", "size": [2, 1, 4]}}
//   {"Mesh": {"shape": "cylinder", "radius": 0.5, "height": 1, "segments": 16}}
//   {"Mesh": {"shape": "wedge", "size": [2, 1, 4]}}       rising towards +z
//   {"Mesh": {"shape": "plane", "size": [10, 0, 10]}}      facing up
//   {"Mesh": {"shape": "road", "points": [[0,0,0], [0,0,50]], "width": 7}}
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/bounds.h"

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle
    Bounds bounds;

    void Clear();
    void RecalculateBounds();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // The primitive content asked for, built when loaded.
    std::string shape;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 1;
    int segments = 16;
    std::vector<Vector3> points;
    float width = 1;

    void Fields(FieldVisitor& v) override;
    // Builds the shape; a shape name it does not know is a content error.
    void OnLoaded() override;
};

}  // namespace engine
