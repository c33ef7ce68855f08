#pragma once
// On the pause button "UI/Pause": switches the driving scene into menu mode when the
// in-game menu opens (orbiting off, every sound muted, the menu song playing, the menu's
// navigation object shown, the channel's interstitial asked for) and back when it closes,
// bringing the game clock back from its standstill in a short acceleration.
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class MenuEnable : public engine::Component {
public:
    engine::Handle<engine::AudioClip> song;
    engine::Handle<engine::GameObject> MenuNav;

    void Enabled();
    // Only while "UI/Pause" is active; otherwise the menu's state stays as it is.
    void Disabled();
    engine::Routine FadeTimeScale();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Handle<engine::AudioSource> songSource_;
    engine::Coroutine fade_;
};

}  // namespace game
