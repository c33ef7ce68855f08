#include "game/jobs/park_spot.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_functions.h"

namespace game {

namespace {

constexpr float AgainstTheBay = 120;  // degrees of yaw difference: backed in, not driven in
constexpr float ParkedPercent = 95;

bool isTrailer(const engine::Collider* c) {
    const engine::Transform* parent = c->transform()->parent();
    return parent && parent->gameObject()->tag() == "Trailer";
}

}  // namespace

void ParkSpot::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("entered", entered);
    v("perc", perc);
    v("lastMenu", lastMenu);
}

void ParkSpot::Start() {
    slider = SceneComponent<engine::Slider>("UI/Autopark/Bg/Slider");
    jf = SceneComponent<JobFunctions>("UI/JobDone");
    if (slider) slider->setValue(0.1f);
}

void ParkSpot::OnTriggerEnter(engine::Collider* other) {
    if (isTrailer(other)) entered = true;
}

void ParkSpot::OnTriggerStay(engine::Collider* other) {
    if (!entered || !isTrailer(other)) return;
    const float a = std::fabs(engine::Mathf::DeltaAngle(transform()->eulerAngles().y, other->transform()->eulerAngles().y));
    std::string state = "wrong";
    if (a > AgainstTheBay) {
        // Measured along the ground: how high a trailer's body rides above the bay says
        // nothing of how well it is parked, and a tall box would otherwise never count.
        engine::Vector3 d = other->transform()->position() - transform()->position();
        d.y = 0;
        const float s = d.sqrMagnitude();
        perc = 100 - 100 * s / 170;
        if (slider) slider->setValue(perc / 100);
        if (perc >= ParkedPercent) {
            if (slider) slider->setValue(1);
            entered = false;
            if (jf) jf->AutoPark(false);
            return;
        }
        state = "slider";
    }
    if (state != lastMenu) {
        if (jf) jf->ShowParkUi(state);
        lastMenu = state;
    }
}

void ParkSpot::OnTriggerExit(engine::Collider* other) {
    if (!isTrailer(other)) return;
    entered = false;
    if (jf) jf->ShowParkUi("button");
    lastMenu = "";
}

LH_REGISTER_COMPONENT(ParkSpot, t) {}

}  // namespace game
