#pragma once
// The first-run greeting at the top of the driving scene: a tap on it, or some seconds of
// driving, puts it away so it no longer covers the dashboard's top row.
#include "engine/core/component.h"

namespace game {

class TutorialBanner : public engine::Component {
public:
    float showSeconds = 12;  // real seconds before it goes by itself

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void Close();

private:
    float shown_ = 0;
};

}  // namespace game
