/*
 * Stores only local placement and works out world values on demand by going up the parent chain,
 * with no cache. World setters go the other way and bring the value into the parent's space before
 * storing it. A linked transform is listed either in its parent's children_ or in its scene's
 * roots_, and code that relinks it must keep that list in step with parent_.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// A zero scale has no inverse. Giving 0 for that axis keeps infinities out of the inverse
// transforms, but the axis collapses to 0.
Vector3 safeInverse(Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

// Applies scale, rotation and offset, then the parent's. With scale 2, no rotation and position
// (1,0,0), the point (1,0,0) becomes (3,0,0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, so the parent's part comes off first. In the same
// example (3,0,0) loses the offset to give (2,0,0), then the scale to give (1,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return Vector3::Scale(safeInverse(localScale_), Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return Vector3::Scale(safeInverse(localScale_), Quaternion::Inverse(localRotation_) * inParent);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Self turns the delta but does not scale it: an object of scale 2 moved by 1 still moves one
// world unit.
void Transform::Translate(Vector3 d, Space space) {
    setPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

// A transform counts as its own child, so SetParent refuses the object itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this)) {
        Debug::LogError("Cannot move '{}' under its own child '{}'", gameObject()->path(), p->gameObject()->path());
        return;
    }
    // These must be read before relinking, because they depend on the old parent chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    GameObject* go = gameObject();
    if (parent_) std::erase(parent_->children_, this);
    else if (go->scene_) go->scene_->removeRoot(this);

    Scene* target = p ? p->gameObject()->scene_ : go->scene_;
    if (target != go->scene_) {
        // The whole subtree moves with its parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* g = t->gameObject();
            // release gives up ownership and adopt sets the new scene_ and index. Neither touches
            // children_, so the walk can go on.
            target->adopt(g->scene_->release(g));
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    else target->addRoot(this);

    if (worldPositionStays) {
        localPosition_ = p ? p->InverseTransformPoint(wp) : wp;
        localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * wr : wr).normalized();
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        localScale_ = p ? Vector3::Scale(ws, safeInverse(p->lossyScale())) : ws;
    }
    changed();
    go->refreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::childByName(const std::string& name) const {
    for (Transform* c : children_)
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

// Takes the first child of each name and never backs up: if two children are named "a" and only
// the second holds "b", "a/b" gives null. A path without any parts also gives null, not this
// transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) t = t->childByName(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject()->scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject()->scene_->roots_;
    // Removal comes before the clamp, so index counts positions in the list without this one:
    // moving A to 1 in A, B, C gives B, A, C. SetAsLastSibling relies on the clamp.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases each child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::Fields(FieldVisitor& v) {
    v("position", localPosition_);
    v("rotation", localRotation_);
    v("scale", localScale_);
}

// Replaces old in the same slot of its list, so sibling order is kept. For a root, this transform
// must already have a game object with a scene, since roots_ is reached through it.
void Transform::takeOver(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    children_ = std::move(old.children_);
    for (Transform* c : children_) c->parent_ = this;
    auto& list = parent_ ? parent_->children_ : gameObject()->scene_->roots_;
    std::replace(list.begin(), list.end(), &old, this);
    old.parent_ = nullptr;
}

}  // namespace engine
