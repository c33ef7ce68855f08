/*
 * Turns injected input events into the state of one frame. The injection calls append to a queue;
 * update() ages the previous frame's changes, then replays the queue through apply(), putting off
 * an event that would change the same key, button or finger a second time. Touch simulation and
 * axis smoothing come last because they read the keys and buttons that the replay has just
 * settled.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <optional>

#include "engine/app/debug.h"

namespace engine {

namespace {
// The finger the mouse plays when it stands in for a touch screen.
constexpr int kMouseFinger = 0;
// Keyboard axes ramp at this many units per second and fall back at the same rate.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

// A finished touch stays in touches_ until the next age(), so code that finds one by finger id
// must still tell it from a live one.
bool finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

InputState& InputState::current() { return Runtime::current()->ensureSubsystem<InputState>(); }

void InputState::pressKey(KeyCode key) { queue_.push_back({Kind::KeyDown, static_cast<int>(key), {}, {}}); }
void InputState::releaseKey(KeyCode key) { queue_.push_back({Kind::KeyUp, static_cast<int>(key), {}, {}}); }
void InputState::pressMouseButton(int button) { queue_.push_back({Kind::ButtonDown, button, {}, {}}); }
void InputState::releaseMouseButton(int button) { queue_.push_back({Kind::ButtonUp, button, {}, {}}); }
void InputState::scrollMouse(Vector2 delta) { queue_.push_back({Kind::Scroll, 0, delta, {}}); }
void InputState::beginTouch(int fingerId, Vector2 p) { queue_.push_back({Kind::TouchBegin, fingerId, p, {}}); }
void InputState::moveTouch(int fingerId, Vector2 p) { queue_.push_back({Kind::TouchMove, fingerId, p, {}}); }
void InputState::endTouch(int fingerId) { queue_.push_back({Kind::TouchEnd, fingerId, {}, {}}); }
void InputState::cancelTouch(int fingerId) { queue_.push_back({Kind::TouchCancel, fingerId, {}, {}}); }
void InputState::typeText(const std::string& utf8) { queue_.push_back({Kind::Text, 0, {}, utf8}); }

float InputState::horizontalRaw() const {
    bool right = key(KeyCode::D) || key(KeyCode::RightArrow);
    bool left = key(KeyCode::A) || key(KeyCode::LeftArrow);
    // Opposite keys cancel: with D and A both held this is 1 - 1 = 0.
    return static_cast<float>(right) - static_cast<float>(left);
}

float InputState::verticalRaw() const {
    bool up = key(KeyCode::W) || key(KeyCode::UpArrow);
    bool down = key(KeyCode::S) || key(KeyCode::DownArrow);
    return static_cast<float>(up) - static_cast<float>(down);
}

Touch* InputState::findTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    // This points into touches_, so it must not be kept across a push_back or an erase.
    return it == touches_.end() ? nullptr : &*it;
}

void InputState::update() {
    Runtime* rt = Runtime::current();
    std::uint64_t frame = rt ? rt->time.frameCount : 0;
    // frame_ starts at 0, so without updatedOnce_ a first update on frame 0 would look already
    // done.
    if (updatedOnce_ && frame == frame_) return;
    // Without this the first frame would report the pointer's whole distance from the origin as
    // movement.
    if (!updatedOnce_) lastMousePosition_ = mousePosition_;
    updatedOnce_ = true;
    frame_ = frame;
    age();

    // Each key, button and finger changes at most once per frame; once one of its events
    // waits, the ones after it wait too, so their order is kept.
    using Channel = std::pair<int, int>;
    // The first number keeps a key, a button and a finger with the same code apart. Scroll and
    // text have no channel: they add up within a frame and don't wait.
    auto channelOf = [](const Pending& e) -> std::optional<Channel> {
        switch (e.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp: return Channel{0, e.code};
            case Kind::ButtonDown:
            case Kind::ButtonUp: return Channel{1, e.code};
            case Kind::TouchBegin:
            case Kind::TouchMove:
            case Kind::TouchEnd:
            case Kind::TouchCancel: return Channel{2, e.code};
            default: return std::nullopt;
        }
    };
    // Take down, up, down queued for one key that is not held. The first down applies and enters
    // changed; the up is refused and enters waiting; the second down is put off because its
    // channel waits. The key then shows down, up and down over three frames. Without waiting, the
    // second down would find the key still held and be dropped.
    std::set<Channel> changed, waiting;
    std::vector<Pending> later;
    for (const Pending& e : queue_) {
        auto ch = channelOf(e);
        if (ch && waiting.contains(*ch)) {
            later.push_back(e);
        } else if (!apply(e, changed)) {
            later.push_back(e);
            waiting.insert(*ch);
        }
    }
    queue_ = std::move(later);
    if (simulateTouchesFromMouse) simulateTouch();
    smoothAxes(rt ? rt->time.unscaledDeltaTime : 0.0f);
}

void InputState::age() {
    down_.clear();
    up_.clear();
    for (Button& b : buttons_) b.down = b.up = false;
    scroll_ = {};
    text_.clear();
    // Finished touches have had their frame and must go before the loop below, which would turn
    // Ended or Canceled into Stationary.
    std::erase_if(touches_, finished);
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseDelta_ = mousePosition_ - lastMousePosition_;
    lastMousePosition_ = mousePosition_;
}

bool InputState::apply(const Pending& e, std::set<std::pair<int, int>>& changed) {
    auto change = [&](int channel) {
        return changed.insert({channel, e.code}).second;  // false: already changed this frame
    };
    switch (e.kind) {
        case Kind::Scroll: scroll_ += e.value; return true;
        case Kind::Text: text_ += e.text; return true;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            auto k = static_cast<KeyCode>(e.code);
            bool press = e.kind == Kind::KeyDown;
            // A repeated press is used up without claiming the channel, so a release queued behind
            // it can still apply in this frame.
            if (held_.contains(k) == press) return true;  // nothing changes
            if (!change(0)) return false;
            if (press) {
                held_.insert(k);
                down_.insert(k);
            } else {
                held_.erase(k);
                up_.insert(k);
            }
            return true;
        }
        case Kind::ButtonDown:
        case Kind::ButtonUp: {
            // Returning true discards the event; false would put it back in the queue on every
            // frame.
            if (!validButton(e.code)) return true;
            Button& b = buttons_[e.code];
            bool press = e.kind == Kind::ButtonDown;
            if (b.held == press) return true;
            if (!change(1)) return false;
            b.held = press;
            (press ? b.down : b.up) = true;
            return true;
        }
        case Kind::TouchBegin: {
            Touch* t = findTouch(e.code);
            // A second begin for a live finger becomes a move, so the finger keeps one entry. If
            // its old touch ended earlier in this replay, change(2) fails and the begin waits
            // until age() has erased that entry.
            if (t && !finished(*t)) {
                Pending move = e;
                move.kind = Kind::TouchMove;
                return apply(move, changed);
            }
            if (!change(2)) return false;
            touches_.push_back({e.code, e.value, {}, TouchPhase::Began});
            return true;
        }
        case Kind::TouchMove: {
            Touch* t = findTouch(e.code);
            if (!t || finished(*t)) return true;
            // A touch that began this frame keeps Began and a zero delta, and just its position
            // follows. For an older touch several moves add up: x going 10, 14, 20 gives 4 + 6 =
            // 10.
            if (t->phase != TouchPhase::Began) {
                t->deltaPosition += e.value - t->position;
                t->phase = TouchPhase::Moved;
            }
            t->position = e.value;
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            Touch* t = findTouch(e.code);
            if (!t || finished(*t)) return true;
            // A begin applied in this frame has claimed the channel, so the end of a quick tap
            // waits and Began is seen first.
            if (!change(2)) return false;
            t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

// Must run after the queue replay, as it reads the left button's settled flags. A press adds
// finger 0 unless it already exists, and a held but still mouse leaves the phase that age() or the
// replay set.
void InputState::simulateTouch() {
    Touch* t = findTouch(kMouseFinger);
    const Button& left = buttons_[0];
    if (left.down) {
        if (!t) touches_.push_back({kMouseFinger, mousePosition_, {}, TouchPhase::Began});
    } else if (left.up) {
        if (t) {
            t->position = mousePosition_;
            t->phase = TouchPhase::Ended;
        }
    } else if (left.held && t && mouseDelta_ != Vector2{}) {
        t->deltaPosition = mouseDelta_;
        t->position = mousePosition_;
        t->phase = TouchPhase::Moved;
    }
}

void InputState::smoothAxes(float dt) {
    auto smooth = [dt](float& v, float raw) {
        if (raw == 0.0f) {
            v = Mathf::MoveTowards(v, 0.0f, kAxisGravity * dt);
            return;
        }
        if (v * raw < 0.0f) v = 0.0f;  // reversing snaps through the middle
        // With dt 0.1 the step is 0.3, so a held key gives 0.3, 0.6, 0.9 and then exactly 1, since
        // MoveTowards does not overshoot.
        v = Mathf::MoveTowards(v, raw, kAxisSensitivity * dt);
    };
    smooth(horizontal_, horizontalRaw());
    smooth(vertical_, verticalRaw());
}

void InputState::reportUnknownAxis(const std::string& name) {
    if (unknownAxes_.insert(name).second) Debug::LogError("Input axis '{}' is not set up", name);
}

}  // namespace engine
