#pragma once
// Builds one mesh from many simple solids, each painted with a material of its own: a
// truck's cab with its glass, trim and chrome is one mesh of a few sub-meshes, so the
// renderer draws it in a few calls however many pieces it is made of. The solids are
// bevelled boxes, extruded outlines, lathed profiles and cylinders.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "apps/contentgen/parts.h"

namespace contentgen {

enum class Axis { X, Y, Z };

class MeshBuilder {
public:
    // The material the next solids are painted with; a material used before continues its
    // sub-mesh. The first material used is the renderer's first (the one paint finds).
    MeshBuilder& paint(const std::string& material);

    // An upright box, its edges cut back by bevel (0: sharp).
    void box(V3 centre, V3 size, double bevel = 0);
    // A box turned about y by yaw degrees.
    void turnedBox(V3 centre, V3 size, double yaw);
    // A cylinder along an axis, with caps.
    void cylinder(V3 centre, Axis axis, double radius, double length, int segments = 16);
    // A solid of revolution along an axis: profile points (distance along the axis from
    // centre, radius), closed at both ends when the end radius is 0.
    void lathe(V3 centre, Axis axis, const std::vector<std::pair<double, double>>& profile, int segments = 16);
    // A convex outline in the (z, y) plane, corners in order, extruded across x from
    // centre.x - width/2 to centre.x + width/2.
    void extrudeX(V3 centre, const std::vector<std::pair<double, double>>& outline, double width);
    // A flat face with its corners in order and facing the side normal points to.
    void quad(V3 a, V3 b, V3 c, V3 d, V3 normal);

    bool empty() const { return vertices_.empty(); }
    int triangleCount() const;
    // The mesh in place: {"Mesh": {vertices, normals, triangles, subMeshes}}.
    Json mesh() const;
    // MeshFilter and MeshRenderer with one material per sub-mesh.
    void attach(Json& object, bool castShadows = true) const;
    // The materials of the sub-meshes, in order.
    std::vector<std::string> materials() const;
    // Appends another builder's solids moved by offset.
    void merge(const MeshBuilder& other, V3 offset = {});

private:
    struct Part {
        std::string material;
        std::vector<int> triangles;
    };
    int vertex(V3 p, V3 n);
    void triangle(int a, int b, int c, V3 n);
    void face(const std::vector<V3>& corners, V3 n);

    std::vector<V3> vertices_, normals_;
    std::vector<Part> parts_;
    int current_ = -1;
};

// Meshes that many objects share are written once as assets under resources and drawn
// instanced: the first call for a path keeps the mesh, every call points the object at it.
void ShareMesh(Json& object, const std::string& path, const MeshBuilder& mesh, bool castShadows = true);
// Every mesh shared so far, by path under resources.
const std::map<std::string, Json>& SharedMeshes();

}  // namespace contentgen
