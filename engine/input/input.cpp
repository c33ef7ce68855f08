/*
 * Looks up axis values by name and touches by index, all from the current runtime's InputState.
 * GetAxis picks out the two smoothed axes and passes other names to GetAxisRaw, so unknown names
 * are reported in one place.
 */
#include "engine/input/input.h"

#include "engine/app/debug.h"

namespace engine {

namespace {
constexpr float kMouseSensitivity = 0.1f;
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches();
    // The test is made on the signed index, because -1 cast to size_t would become a huge number.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input.GetTouch({}) with {} touches", index, touches.size());
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(const std::string& name) {
    InputState& s = state();
    if (name == "Horizontal") return s.horizontal();
    if (name == "Vertical") return s.vertical();
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(const std::string& name) {
    InputState& s = state();
    if (name == "Mouse X") return s.mouseDelta().x * kMouseSensitivity;
    if (name == "Mouse Y") return s.mouseDelta().y * kMouseSensitivity;
    if (name == "Mouse ScrollWheel") return s.mouseScrollDelta().y * kMouseSensitivity;
    if (name == "Horizontal") return s.horizontalRaw();
    if (name == "Vertical") return s.verticalRaw();
    s.reportUnknownAxis(name);
    return 0.0f;
}

}  // namespace engine
