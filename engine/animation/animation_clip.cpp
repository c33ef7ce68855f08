/*
 * Holds the data of a clip and turns it into values at a given time. Curves arrive either from
 * code through AddCurve or from loaded fields through OnLoaded, and both routes run check, which
 * splits the property text and rejects bad keys. Evaluate relies on that check and does not repeat
 * it.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/core/registry.h"

namespace engine {

namespace {
int partIndex(const std::string& s) {
    static const std::string xyzw = "xyzw", rgba = "rgba";
    if (s.size() != 1) return -1;
    if (auto i = xyzw.find(s[0]); i != std::string::npos) return static_cast<int>(i);
    if (auto i = rgba.find(s[0]); i != std::string::npos) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::vector<float> AnimationCurve::Evaluate(float time) const {
    const auto& first = keys.front();
    const auto& last = keys.back();
    if (time <= first[0]) return {first.begin() + 1, first.end()};
    if (time >= last[0]) return {last.begin() + 1, last.end()};
    // Finds the first key later than the time; the early returns above guarantee that it and its
    // predecessor exist. Where two inner keys share a time, the later one wins at that time, which
    // makes a clean jump. Keys [0, 0] and [0.5, 1] at 0.25 give f = 0.5 and the value 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const std::vector<float>& k) { return t < k[0]; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    float span = b[0] - a[0];
    float f = span > 0 ? (time - a[0]) / span : 1.0f;
    std::vector<float> out(a.size() - 1);
    for (std::size_t i = 1; i < a.size(); ++i) out[i - 1] = a[i] + (b[i] - a[i]) * f;
    return out;
}

void AnimationClip::check(AnimationCurve& c) {
    std::size_t colon = c.property.find(':');
    // The dot is sought after the colon, so a child path may contain dots.
    // "Arm:RectTransform.anchoredPosition.y" splits into Arm, RectTransform and
    // "anchoredPosition.y"; the last dot then cuts off y as part 1.
    std::size_t dot = colon == std::string::npos ? std::string::npos : c.property.find('.', colon);
    if (dot == std::string::npos || dot == colon + 1 || dot + 1 == c.property.size())
        throw ContentError("curve property '" + c.property + "' is not \"childPath:ComponentType.field\"");
    c.childPath = c.property.substr(0, colon);
    c.componentType = c.property.substr(colon + 1, dot - colon - 1);
    c.field = c.property.substr(dot + 1);
    c.part = -1;
    if (std::size_t last = c.field.rfind('.'); last != std::string::npos) {
        c.part = partIndex(c.field.substr(last + 1));
        if (c.part < 0) throw ContentError("curve property '" + c.property + "' picks an unknown part");
        c.field.resize(last);
    }
    if (c.keys.empty()) throw ContentError("curve '" + c.property + "' has no keys");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        if (c.keys[i].size() < 2 || c.keys[i].size() != c.keys[0].size())
            throw ContentError("curve '" + c.property + "': every key is [time, values...] of one size");
        if (i > 0 && c.keys[i][0] < c.keys[i - 1][0])
            throw ContentError("curve '" + c.property + "': key times must not go back");
    }
    // The length only grows here: a clip given a length beyond its last key keeps it and holds the
    // last values until then.
    length = std::max(length, c.keys.back()[0]);
}

void AnimationClip::AddCurve(const std::string& property, std::vector<std::vector<float>> keys) {
    AnimationCurve c{property, std::move(keys), {}, {}, {}, -1};
    // Checked before it is stored, so a curve that throws leaves the list as it was.
    check(c);
    curves.push_back(std::move(c));
}

void AnimationClip::AddEvent(AnimationEvent e) {
    length = std::max(length, e.time);
    events.push_back(std::move(e));
    // The stable sort keeps events of equal time in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void AnimationClip::Fields(FieldVisitor& v) {
    v("length", length);
    v("wrapMode", wrapMode);
    v("curves", curves);
    v("events", events);
}

void AnimationClip::OnLoaded() {
    // Loading fills only the property text and keys, so the path, type, field and part have to be
    // parsed here before the clip can play.
    for (auto& c : curves) check(c);
    for (auto& e : events) {
        if (e.functionName.empty()) throw ContentError("an animation event names its \"functionName\"");
        length = std::max(length, e.time);
    }
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

LH_REGISTER_ASSET(AnimationClip);

}  // namespace engine
