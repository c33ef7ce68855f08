#pragma once
// The game's one sign-in to the game services; the leaderboard and the achievements work
// only after it succeeded.
#include "engine/core/component.h"

namespace game {

class InitMultiplayer : public engine::Component {
public:
    bool signInAtStart = false;

    void Start() override;
    void Giris();

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("signInAtStart", signInAtStart);
    }
};

}  // namespace game
