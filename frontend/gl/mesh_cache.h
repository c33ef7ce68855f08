#pragma once
// GPU copies of meshes, uploaded once and again only when the mesh's version changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"
#include "frontend/render/bounds.h"

namespace frontend {

// A mesh as the scene holds it. Normals and uvs may be empty (then up and 0,0).
struct MeshData {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front
};

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    engine::Bounds localBounds;
    std::uint64_t version = 0;
};

using MeshKey = std::uint64_t;

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Returns the GPU copy for key, uploading the data when the key is new or the version
    // differs. Triangles that name a missing vertex are dropped with a log line.
    const GpuMesh& upload(MeshKey key, std::uint64_t version, const MeshData& mesh);
    const GpuMesh* find(MeshKey key) const;
    void release(MeshKey key);
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<MeshKey, GpuMesh> meshes_;
};

}  // namespace frontend
