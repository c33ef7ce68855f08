#pragma once
// The delivery's results panel ("UI/JobDone"): completing the job (payout, experience and
// levels, statistics, save), the parking prompt, slow motion behind the panel with the
// experience ring on real time, the doubling video, and Continue back to the drive.
#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class JobFunctions : public engine::Component {
public:
    engine::Handle<engine::Image> ring;
    engine::Handle<engine::Text> xpText;
    float xp = 0;
    float xp2lvl = 0;
    float lastRealTime = 0;
    float time = 0;
    bool startAnimate = false;
    int lvlRaised = 0;
    int xpToLevelUp = 0;
    int lvlBefore = 0;
    int xpBefore = 0;
    float totalRew = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void AutoPark(bool isAutoPark);
    void ShowParkUi(const std::string& item);
    void Continue();
    void Double();
    void DoubleReward();
    engine::Routine TimeStop();

private:
    void animateRing();
    void restoreDrive();
    bool doubled_ = true;  // nothing to double before a delivery
    bool slowed_ = false;
    float driveTimeScale_ = 1;
    float driveFixedStep_ = 0.02f;
};

}  // namespace game
