/*
 * Adds up time in each update and deactivates its own object once showSeconds is reached; Close
 * does so at once and is also registered by name.
 */
#include "game/scene/tutorial_banner.h"

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace game {

void TutorialBanner::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("showSeconds", showSeconds);
}

void TutorialBanner::Update() {
    // Unscaled time goes on counting even when the game's time scale is zero.
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= showSeconds) Close();
}

void TutorialBanner::Close() { gameObject()->SetActive(false); }

LH_REGISTER_COMPONENT(TutorialBanner, t) { t.method("Close", &TutorialBanner::Close); }

}  // namespace game
