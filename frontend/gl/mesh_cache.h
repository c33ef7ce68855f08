#pragma once
// GPU copies of meshes, uploaded once and again only when the mesh's version changes.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/mesh.h"

namespace frontend {

// A sub-mesh's run of the index buffer.
struct IndexRange {
    GLsizei first = 0, count = 0;
};

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    std::vector<IndexRange> subMeshes;  // at least one; the mesh's sub-meshes in order
    engine::Bounds localBounds;
    std::uint64_t version = 0;
    // The per-instance buffer the vertex array's instance attributes already read (0: none
    // yet), so a renderer that can start a draw at any instance sets them up only once.
    mutable GLuint instanceAttributesOf = 0;
};

using MeshKey = std::uint64_t;

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Returns the GPU copy for key, uploading the mesh when the key is new or the version
    // differs. Missing normals read as up and missing uvs as 0, 0; triangles that name a
    // missing vertex are dropped with a log line (and from the sub-mesh they were in).
    const GpuMesh& upload(MeshKey key, std::uint64_t version, const engine::Mesh& mesh);
    const GpuMesh* find(MeshKey key) const;
    void release(MeshKey key);
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<MeshKey, GpuMesh> meshes_;
};

}  // namespace frontend
