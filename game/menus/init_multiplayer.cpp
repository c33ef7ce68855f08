/*
 * Signs the player in to the game services, at Start if signInAtStart is set or whenever Giris is
 * called, and logs the result.
 */
#include "game/menus/init_multiplayer.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "packages/gameservices/game_services.h"

namespace game {

void InitMultiplayer::Start() {
    if (signInAtStart) Giris();
}

void InitMultiplayer::Giris() {
    auto& services = gameservices::GameServices::Instance();
    if (services.localUser().authenticated) return;
    // The callback captures nothing, so it does not need this component to exist when the answer
    // comes.
    services.Authenticate([](bool ok) {
        if (ok) engine::Debug::Log("girdi");
        else engine::Debug::LogWarning("Game services sign-in failed: no leaderboard or achievements this time");
    });
}

LH_REGISTER_COMPONENT(InitMultiplayer, t) { t.method("Giris", &InitMultiplayer::Giris); }

}  // namespace game
