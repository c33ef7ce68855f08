/*
 * Start sets a frame rate target of 60 and launches one routine that fades the panels one after
 * the other, then leaves the scene.
 */
#include "game/world/load_mgr.h"

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/routines/routine.h"

namespace game {

void LoadMgr::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("load01", load01);
    v("load02", load02);
    v("load03", load03);
}

void LoadMgr::Start() {
    engine::Application::setTargetFrameRate(60);
    StartCoroutine(ShowCha());
}

engine::Routine LoadMgr::fadeOut(engine::CanvasGroup* panel) {
    engine::Handle<engine::CanvasGroup> group = panel;
    // From alpha 1 this takes about 20 steps of 0.05, so at least 0.4 seconds; a missing panel
    // ends the loop at once.
    while (group && group->alpha > 0) {
        co_await engine::WaitForSeconds(0.02f);
        // The panel may have gone during the wait.
        if (group) group->alpha -= 0.05f;
    }
}

engine::Routine LoadMgr::ShowCha() {
    co_await fadeOut(load01.get());
    co_await fadeOut(load02.get());
    engine::SceneManager::LoadScene(1);
}

LH_REGISTER_COMPONENT(LoadMgr, t) {}

}  // namespace game
