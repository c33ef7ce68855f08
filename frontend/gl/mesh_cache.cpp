/*
 * Turns engine meshes into vertex and index buffers with a vertex array, held in a map by key. An
 * upload with an unchanged version returns the held copy; otherwise the vertices are interleaved,
 * bad triangles are filtered out, and sub-mesh runs are shifted to match the filtered indices. The
 * cache owns the GL objects, so uploading, releasing and destroying it need the GL context
 * current.
 */
#include "frontend/gl/mesh_cache.h"

#include <cstddef>

#include "engine/app/debug.h"

namespace frontend {

namespace {

struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// keptBefore[n]: how many of the first n triangles are kept, to move sub-mesh runs along.
std::vector<std::uint32_t> validTriangles(MeshKey key, const engine::Mesh& mesh, std::vector<GLsizei>& keptBefore) {
    const std::vector<int>& t = mesh.triangles;
    std::vector<std::uint32_t> out;
    out.reserve(t.size());
    size_t dropped = 0;
    size_t whole = t.size() / 3 * 3;
    // Starts with the entry for no triangles, so the list ends one longer than the triangle count
    // and a run's end can be looked up too.
    keptBefore.assign(1, 0);
    auto valid = [&](int i) { return i >= 0 && size_t(i) < mesh.vertices.size(); };
    for (size_t i = 0; i < whole; i += 3) {
        if (!valid(t[i]) || !valid(t[i + 1]) || !valid(t[i + 2])) {
            ++dropped;
        } else {
            out.insert(out.end(), {std::uint32_t(t[i]), std::uint32_t(t[i + 1]), std::uint32_t(t[i + 2])});
        }
        keptBefore.push_back(GLsizei(out.size() / 3));
    }
    if (dropped || whole != t.size())
        engine::Debug::LogWarning("mesh {} '{}': {} triangles name missing vertices, {} stray indices; they are not drawn",
                                  key, mesh.name(), dropped, t.size() - whole);
    return out;
}

void freeMesh(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    // Clearing the whole record also resets instanceAttributesOf, so a new vertex array is not
    // taken for one whose instance attributes are set up.
    m = {};
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) freeMesh(mesh);
}

const GpuMesh& MeshCache::upload(MeshKey key, std::uint64_t version, const engine::Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(key);
    GpuMesh& gpu = it->second;
    if (!added && gpu.version == version) return gpu;
    // The map entry stays in place, so references to it remain valid while its contents are
    // replaced.
    if (!added) freeMesh(gpu);

    std::vector<PackedVertex> packed(mesh.vertices.size());
    // Bounds grow from the first vertex, not from zero, which would pull the origin into a mesh
    // that lies far from it.
    engine::Vector3 low = mesh.vertices.empty() ? engine::Vector3{} : mesh.vertices[0], high = low;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const engine::Vector3& p = mesh.vertices[i];
        engine::Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vector3::up();
        engine::Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : engine::Vector2{};
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}};
        low = engine::Vector3::Min(low, p);
        high = engine::Vector3::Max(high, p);
    }
    std::vector<GLsizei> keptBefore;
    std::vector<std::uint32_t> indices = validTriangles(key, mesh, keptBefore);

    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    // The vertex array records this binding, so it must be bound here and unbound before the index
    // buffer could be.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint count, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(PackedVertex, position));
    attribute(1, 3, offsetof(PackedVertex, normal));
    attribute(2, 2, offsetof(PackedVertex, uv));
    glBindVertexArray(0);

    gpu.indexCount = GLsizei(indices.size());
    gpu.subMeshes.clear();
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        engine::Mesh::SubMesh run = mesh.subMesh(i);
        // With the middle of three triangles dropped, keptBefore is 0, 1, 1, 2: a run starting at
        // index 3 with 6 indices becomes first 3, count 3. A run that lost all its triangles stays
        // as an empty one, so sub-mesh numbers still match.
        GLsizei first = keptBefore[size_t(run.indexStart / 3)] * 3;
        GLsizei end = keptBefore[size_t((run.indexStart + run.indexCount) / 3)] * 3;
        gpu.subMeshes.push_back({first, end - first});
    }
    gpu.localBounds.SetMinMax(low, high);
    gpu.version = version;
    return gpu;
}

const GpuMesh* MeshCache::find(MeshKey key) const {
    auto it = meshes_.find(key);
    return it == meshes_.end() ? nullptr : &it->second;
}

void MeshCache::release(MeshKey key) {
    auto it = meshes_.find(key);
    if (it == meshes_.end()) return;
    freeMesh(it->second);
    meshes_.erase(it);
}

}  // namespace frontend
