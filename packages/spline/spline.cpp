/*
 * Turns the positions of an object's children into a curve and answers queries on it. The queries
 * go through curve(), which rebuilds the cached curve when the children no longer match the
 * positions it was built from, so no change notice is needed. BakeOrientation reads the same curve
 * to turn one child along it.
 */
#include "packages/spline/spline.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"

namespace spline {

using engine::Vector3;

const CatmullRomCurve& Spline::curve() const {
    const auto& children = transform()->children();
    // built_ forces the first build, since an object without children would otherwise match the
    // empty builtFrom_ and skip the warning.
    bool same = built_ && children.size() == builtFrom_.size();
    for (std::size_t i = 0; same && i < children.size(); ++i) same = children[i]->localPosition() == builtFrom_[i];
    if (!same) {
        builtFrom_.clear();
        for (const engine::Transform* c : children) builtFrom_.push_back(c->localPosition());
        if (builtFrom_.size() < 2)
            engine::Debug::LogWarning("Spline '{}' has {} control points; it needs two to have a length",
                                      gameObject()->path(), builtFrom_.size());
        curve_ = CatmullRomCurve(builtFrom_);
        built_ = true;
    }
    return curve_;
}

void Spline::BakeOrientation(engine::Transform* controlPoint) const {
    const auto& children = transform()->children();
    auto it = std::find(children.begin(), children.end(), controlPoint);
    if (!controlPoint || it == children.end()) {
        engine::Debug::LogWarning("Spline '{}': cannot bake the orientation of an object that is not one of its control points",
                                  gameObject()->path());
        return;
    }
    const CatmullRomCurve& c = curve();
    // The curve was built in child order, so the child index is also the input point index.
    const float fraction = c.FractionAtPoint(static_cast<int>(it - children.begin()));
    const Vector3 along = transform()->TransformVector(c.TangentAt(fraction));
    controlPoint->setRotation(engine::Quaternion::LookRotation(along, Vector3::up()));
}

LH_REGISTER_COMPONENT(Spline, t) {}

}  // namespace spline
