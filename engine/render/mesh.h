#pragma once
// Triangle meshes. Content describes them as primitives the game's generated pieces are made
// of (see primitives.h); a front face winds clockwise seen from the side its normal points to.
//
//   {"Mesh": {"shape": "box", "size": [2, 1, 4]}}
//   {"Mesh": {"shape": "cylinder", "radius": 0.5, "height": 1, "segments": 16}}
//   {"Mesh": {"shape": "wedge", "size": [2, 1, 4]}}       rising towards +z
//   {"Mesh": {"shape": "plane", "size": [10, 0, 10]}}      facing up
//   {"Mesh": {"shape": "road", "points": [[0,0,0], [0,0,50]], "width": 7}}
//   {"Mesh": {"vertices": [[x,y,z], ...], "normals": [...], "triangles": [0, 1, 2, ...]}}
//                                                          a shape built by a tool
//   any shape: "subMeshes": [{"indexStart": 0, "indexCount": 6}, ...] to paint parts apart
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

    // A run of whole triangles of `triangles` that the renderer draws with its material of
    // the same number. A mesh without runs is one sub-mesh of all its triangles.
    struct SubMesh {
        int indexStart = 0;  // into triangles; a multiple of three
        int indexCount = 0;
        void Fields(FieldVisitor& v) {
            v("indexStart", indexStart);
            v("indexCount", indexCount);
        }
    };
    std::vector<SubMesh> subMeshes;
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    // Sub-mesh i cut to whole triangles inside the triangle list; empty when i is out of range.
    SubMesh subMesh(int i) const;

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
