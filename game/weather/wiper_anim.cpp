/*
 * Switching off only raises a flag; the object stays active until EndFrame next runs, which clears
 * the flag first so a reactivated blade keeps sweeping.
 */
#include "game/weather/wiper_anim.h"

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"

namespace game {

void WiperAnim::EndFrame() {
    if (!setOff) return;
    setOff = false;
    gameObject()->SetActive(false);
}

void WiperAnim::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("setOff", setOff);
}

LH_REGISTER_COMPONENT(WiperAnim, t) {
    t.method("EndFrame", &WiperAnim::EndFrame);
    t.method("StartFrame", &WiperAnim::StartFrame);
    t.method("off", &WiperAnim::off);
}

}  // namespace game
