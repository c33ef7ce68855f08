/*
 * Builds a wheel by turning flat profiles round the x axis and hangs it under an object as a
 * shared mesh. TyreObject hands the same radius, width and rim to WheelMesh for the path and to
 * WheelLook for the shape, so whatever changes the shape has to show in the path too.
 */
#include "apps/contentgen/wheel_look.h"

#include <cmath>

namespace contentgen {

MeshBuilder WheelLook(double r, double w, const std::string& rim) {
    MeshBuilder m;
    const double h = w / 2;
    m.paint("Vehicles/Tyre").lathe({}, Axis::X,
                                   {{-h, 0.62 * r}, {-h, 0.9 * r}, {-h + 0.05, r}, {h - 0.05, r}, {h, 0.9 * r}, {h, 0.62 * r}},
                                   20);
    m.paint("Vehicles/Tyre").lathe({}, Axis::X, {{-h, 0}, {-h, 0.62 * r}}, 20);
    // The rim sits in a well on the outer side, the hub stands out of it.
    m.paint(rim).lathe({}, Axis::X, {{h, 0.62 * r}, {h - 0.07, 0.6 * r}, {h - 0.07, 0.3 * r}}, 20);
    m.paint("Vehicles/Hub").lathe({}, Axis::X, {{h - 0.07, 0.3 * r}, {h - 0.03, 0.26 * r}, {h - 0.01, 0.18 * r}, {h - 0.01, 0}},
                                  12);
    return m;
}

std::string WheelMesh(double radius, double width, const std::string& rim) {
    // The default rim adds no suffix and another adds what follows its first slash: radius 0.5 and
    // width 0.3 give "Wheel50x30" plus that suffix.
    const std::string tone = rim == "Vehicles/Rim" ? "" : rim.substr(rim.find('/') + 1);
    return "Vehicles/Meshes/Wheel" + std::to_string(int(std::round(radius * 100))) + "x" +
           std::to_string(int(std::round(width * 100))) + tone;
}

Json TyreObject(double radius, double width, bool leftSide, const std::string& rim) {
    // The half turn about y swings the rim's face from +x to -x.
    Json tyre = object("Tyre", {}, {0, leftSide ? 180.0 : 0.0, 0});
    ShareMesh(tyre, WheelMesh(radius, width, rim), WheelLook(radius, width, rim));
    return tyre;
}

}  // namespace contentgen
