/*
 * Moves a clip's clock on, fires the events it passed and writes the curve values into component
 * fields. The owner calls start once and advance each frame; advance runs fireEvents before
 * sample, so methods called by events see the fields as they were before this frame's values.
 * Writing goes through each component's own Fields method, with OneFieldWriter as the visitor.
 * Targets are kept by curve index from start onwards, so curves must not be added to a clip while
 * it plays.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Writes one named field (or one part of it) of a component from curve values.
class OneFieldWriter final : public FieldVisitor {
public:
    OneFieldWriter(const AnimationCurve& c, const std::vector<float>& values) : curve_(c), values_(values) {}
    bool written = false;

    void field(const char* name, bool& v) override {
        // Curves are interpolated, so a flag switches halfway between keys of 0 and 1.
        if (match(name)) v = values_[0] > 0.5f;
    }
    void field(const char* name, int& v) override {
        if (match(name)) v = static_cast<int>(std::lround(values_[0]));
    }
    void field(const char* name, std::int64_t& v) override {
        if (match(name)) v = std::llround(values_[0]);
    }
    void field(const char* name, float& v) override {
        if (match(name)) v = values_[0];
    }
    void field(const char* name, double& v) override {
        if (match(name)) v = values_[0];
    }
    void field(const char*, std::string&) override {}
    void field(const char* name, Vector2& v) override {
        if (match(name)) part(&v.x, 2);
    }
    void field(const char* name, Vector3& v) override {
        if (match(name)) part(&v.x, 3);
    }
    void field(const char* name, Quaternion& v) override {
        if (!match(name)) return;
        // Four values are a quaternion, normalized because linear interpolation between keys does
        // not keep unit length. Anything else edits the Euler angles of the present rotation, so a
        // curve on z alone leaves x and y to what they read back as.
        if (curve_.part < 0 && values_.size() >= 4) {
            v = Quaternion(values_[0], values_[1], values_[2], values_[3]).normalized();
            return;
        }
        Vector3 e = v.eulerAngles();
        part(&e.x, 3);
        v = Quaternion::Euler(e);
    }
    void field(const char* name, Color& v) override {
        if (match(name)) part(&v.r, 4);
    }
    void reference(const char*, ReferenceSlot&) override {}
    std::size_t beginList(const char*, std::size_t size) override {
        ++depth_;
        return size;
    }
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override { --depth_; }
    void beginRecord(const char*) override { ++depth_; }
    void endRecord() override { --depth_; }

private:
    bool match(const char* name) {
        // Only fields at the top level count: inside a list or record the depth is above zero, so
        // a nested field of the same name is left alone. After the first match nothing else is
        // written.
        if (depth_ != 0 || curve_.field != name || written) return false;
        written = true;
        return true;
    }
    // Fills n floats laid out like x, y, z (or r, g, b, a) from the values.
    void part(float* first, int n) {
        if (curve_.part >= 0) {
            // A curve on one part has its value in slot 0, whichever part it drives. A part the
            // type lacks, such as w on a Vector3, writes nothing.
            if (curve_.part < n) first[curve_.part] = values_[0];
            return;
        }
        for (int i = 0; i < n && i < static_cast<int>(values_.size()); ++i) first[i] = values_[static_cast<std::size_t>(i)];
    }

    const AnimationCurve& curve_;
    const std::vector<float>& values_;
    int depth_ = 0;
};

// The first parameter that is set wins, in the order string, int, float. Zero and empty count as
// unset, so an event with an int of 0 and nothing else passes an empty argument.
MethodArgument eventArgument(const AnimationEvent& e) {
    if (!e.stringParameter.empty()) return e.stringParameter;
    if (e.intParameter != 0) return e.intParameter;
    if (e.floatParameter != 0) return e.floatParameter;
    return {};
}

}  // namespace

void ClipPlayer::start(AnimationClip* clip, WrapMode wrap) {
    clip_ = clip;
    if (wrap == WrapMode::Default && clip) wrap = clip->wrapMode;
    // The caller's mode comes first, then the clip's own, and Once when both are Default.
    wrap_ = wrap == WrapMode::Default ? WrapMode::Once : wrap;
    time_ = 0;
    playing_ = clip != nullptr;
    // Lets the first advance include its starting moment, so that events at time 0 fire.
    fresh_ = true;
    targets_.assign(clip ? clip->curves.size() : 0, {});
    reported_.assign(targets_.size(), false);
}

void ClipPlayer::stop() { playing_ = false; }

float ClipPlayer::clipTime() const {
    float len = clip_ ? clip_->length : 0.0f;
    if (len <= 0) return 0;
    switch (wrap_) {
        case WrapMode::Loop: return Mathf::Repeat(static_cast<float>(time_), len);
        case WrapMode::PingPong: return Mathf::PingPong(static_cast<float>(time_), len);
        default: return std::min(static_cast<float>(time_), len);
    }
}

void ClipPlayer::advance(float dt, Component& owner) {
    if (!playing_ || !clip_) return;
    double from = time_;
    // A negative step counts as zero, so a negative speed holds the clip still instead of running
    // it backwards.
    time_ += std::max(dt, 0.0f);
    bool inclusive = fresh_;
    fresh_ = false;
    Handle<Component> self(&owner);
    fireEvents(from, time_, inclusive, owner);
    // An event may have stopped the player, switched its object off or destroyed it.
    if (!self || !playing_ || !owner.isActiveAndEnabled()) return;
    sample(clipTime(), owner);
    // The end is tested after sampling, so the last values are written before playing stops.
    // ClampForever goes on playing and writes them every frame. A clip without length ends after
    // one sample in any mode.
    bool ends = wrap_ == WrapMode::Once || clip_->length <= 0;
    if (ends && time_ >= clip_->length) playing_ = false;
}

void ClipPlayer::fireEvents(double from, double to, bool inclusive, Component& owner) {
    const AnimationClip& clip = *clip_;
    if (clip.events.empty()) return;
    double len = clip.length;
    struct Due {
        double at;
        std::size_t index;
    };
    std::vector<Due> due;
    auto consider = [&](double at, std::size_t i) {
        // The start of the span is left out and its end included, so an event on the border of two
        // frames fires once: at 1.0 it belongs to the frame from 0.9 to 1.0, not to the next.
        if ((at > from || (inclusive && at >= from)) && at <= to) due.push_back({at, i});
    };
    bool repeats = len > 0 && (wrap_ == WrapMode::Loop || wrap_ == WrapMode::PingPong);
    if (!repeats) {
        for (std::size_t i = 0; i < clip.events.size(); ++i) consider(clip.events[i].time, i);
    } else {
        // A pass is one run through the clip: the events of every pass the time went through.
        double period = wrap_ == WrapMode::Loop ? len : 2 * len;
        double first = std::floor(from / period), last = std::floor(to / period);
        first = std::max(first, last - 1000);  // a frame spanning thousands of passes fires the latest
        for (double k = first; k <= last; ++k)
            for (std::size_t i = 0; i < clip.events.size(); ++i) {
                double e = clip.events[i].time;
                consider(k * period + e, i);
                // Coming back through a ping-pong pass; its ends are passed once only.
                if (wrap_ == WrapMode::PingPong && e > 0 && e < len) consider(k * period + 2 * len - e, i);
            }
    }
    // Events were gathered pass by pass in clip order, which is not time order on the way back.
    // Ties keep the order they were gathered in.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });

    Handle<Component> self(&owner);
    for (const Due& d : due) {
        const AnimationEvent& e = clip.events[d.index];
        GameObject* go = owner.gameObject();
        bool received = false;
        MethodArgument arg = eventArgument(e);
        // Every component of the object is offered the event. The list is read afresh by index
        // because a called method may add or remove components.
        for (std::size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            Runtime::current()->guard(c, e.functionName.c_str(), [&] {
                if (InvokeMethod(*c, e.functionName, arg)) received = true;
            });
        }
        if (!received)
            Debug::LogWarning("Animation event '{}' of clip '{}' has no receiver on '{}'", e.functionName, clip.name(),
                              go->path());
        if (!self || !playing_ || !owner.isActiveAndEnabled()) return;
    }
}

Component* ClipPlayer::target(std::size_t i, Component& owner) {
    // A target found earlier is reused. While there is none the search runs again on each sample,
    // so a child that appears later is picked up, but the warning comes once per start.
    if (Component* c = targets_[i].get()) return c;
    const AnimationCurve& curve = clip_->curves[i];
    Transform* t = curve.childPath.empty() ? owner.transform() : owner.transform()->Find(curve.childPath);
    Component* found = nullptr;
    if (t) {
        for (auto& c : t->gameObject()->components())
            if (c->typeName() == curve.componentType || (curve.componentType == "Transform" && c.get() == t)) {
                found = c.get();
                break;
            }
    }
    if (!found && !reported_[i]) {
        reported_[i] = true;
        Debug::LogWarning("Animation '{}' on '{}': nothing to animate at '{}'", clip_->name(),
                          owner.gameObject()->path(), curve.property);
    }
    targets_[i] = found;
    return found;
}

void ClipPlayer::sample(float time, Component& owner) {
    // Curves apply in list order, so when two write the same field the later one stands.
    for (std::size_t i = 0; i < clip_->curves.size(); ++i) {
        Component* c = target(i, owner);
        if (!c) continue;
        const AnimationCurve& curve = clip_->curves[i];
        std::vector<float> values = curve.Evaluate(time);
        OneFieldWriter writer(curve, values);
        c->Fields(writer);
        // Fields write the placement directly: let dirty checks see the move.
        if (auto* t = dynamic_cast<Transform*>(c); t && writer.written) t->setLocalPosition(t->localPosition());
    }
}

}  // namespace engine
