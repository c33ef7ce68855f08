#pragma once
// Keyframed animation of component fields, with events that call methods at clip times.
//
//   {"AnimationClip": {"wrapMode": 2,
//    "curves": [{"property": "Needle:Transform.rotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 90]]},
//               {"property": ":Image.fillAmount", "keys": [[0, 0], [0.5, 1]]},
//               {"property": "Arm:RectTransform.anchoredPosition.y", "keys": [[0, -350], [0.4, 0]]}],
//    "events": [{"time": 1, "functionName": "EndFrame"}]}}
//
// A property is "childPath:ComponentType.field", the child path relative to the animated
// object ("" for the object itself), an optional ".x"/".y"/".z"/".w" or ".r"/".g"/".b"/".a"
// picking one part of a vector or colour. A key is [time, value...]; values are interpolated
// linearly. Rotations are keyed as Euler degrees (or a quaternion as four values).
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationCurve {
    std::string property;
    std::vector<std::vector<float>> keys;

    // Parsed from property.
    std::string childPath, componentType, field;
    int part = -1;  // the picked part of a vector or colour, -1 for all of it

    void Fields(FieldVisitor& v) {
        v("property", property);
        v("keys", keys);
    }
    // The values at a clip time, held at the first and last keys outside them.
    std::vector<float> Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    // The method gets the one of these its parameter asks for; set only the one it uses.
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("functionName", functionName);
        v("floatParameter", floatParameter);
        v("intParameter", intParameter);
        v("stringParameter", stringParameter);
    }
};

class AnimationClip : public Asset {
public:
    // Seconds; at least the time of the last key or event.
    float length = 0;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Adds a curve from code; a malformed property or key list throws a ContentError.
    void AddCurve(const std::string& property, std::vector<std::vector<float>> keys);
    void AddEvent(AnimationEvent e);

    void Fields(FieldVisitor& v) override;
    // Checks the curves and works out the length.
    void OnLoaded() override;

private:
    void check(AnimationCurve& c);
};

}  // namespace engine
