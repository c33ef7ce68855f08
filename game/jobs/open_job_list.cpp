#include "game/jobs/open_job_list.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/menu/menu_change.h"

namespace game {

namespace {

// Runs the button's click as a press would, also while the button is hidden or dimmed.
void click(const std::string& path) {
    if (auto* b = SceneComponent<engine::Button>(path)) b->onClick.Invoke();
    else engine::Debug::LogWarning("The depot cannot press '{}': there is no such button", path);
}

}  // namespace

void OpenJobList::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("hasEntered", hasEntered);
}

void OpenJobList::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag("PlayerTraffic") || hasEntered) return;
    hasEntered = true;
    SetActiveAt(SceneObject("UI"), "ShowJobList", true);
    auto* yes = SceneComponent<engine::Button>("UI/ShowJobList/Bg/Yes");
    if (!yes) {
        engine::Debug::LogWarning("{}: the depot's prompt has no button UI/ShowJobList/Bg/Yes", gameObject()->path());
        return;
    }
    yes->onClick.RemoveAllListeners();
    yes->onClick.AddListener([depot = engine::Handle<OpenJobList>(this)] {
        if (depot) depot->ShowList();
    });
}

// Only the truck's own sensor leaving takes the prompt away: a car passing through the yard
// or a part of the rig leaving first must not hide it while the truck still stands there.
void OpenJobList::OnTriggerExit(engine::Collider* other) {
    if (!other->CompareTag("PlayerTraffic")) return;
    hasEntered = false;
    SetActiveAt(SceneObject("UI"), "ShowJobList", false);
}

// Taking a job switches the depot off with the truck still in it, and no exit reaches a
// switched-off depot: it lets go of the truck itself, or it would never ask again.
void OpenJobList::OnDisable() {
    if (!hasEntered) return;
    hasEntered = false;
    SetActiveAt(SceneObject("UI"), "ShowJobList", false);
}

void OpenJobList::ShowList() {
    click("UI/Pause");
    if (auto* board = SceneComponent<JobList>("UI/SettingsPanel/Navigation")) board->refreshedTime = 0;
    if (auto* header = SceneComponent<MenuChange>("UI/SettingsPanel/Header")) header->OnMenuChanged("Navigation");
    engine::GameObject* menu = SceneObject("UI/SettingsPanel");
    for (const char* page : {"Settings", "Controls", "Garage"}) SetActiveAt(menu, page, false);
    SetActiveAt(menu, "Navigation", true);
    click("UI/SettingsPanel/Navigation/Panel/NoJob/Button");
    const std::string first = "UI/SettingsPanel/Navigation/Jobs/ScrollView/Viewport/Content/Job1";
    if (SceneObject(first)) {
        click(first);
        if (auto* highlight = SceneComponent<engine::Image>(first)) highlight->setEnabled(true);
    }
    SetActiveAt(SceneObject("UI"), "ShowJobList", false);
}

LH_REGISTER_COMPONENT(OpenJobList, t) { t.method("ShowList", &OpenJobList::ShowList); }

}  // namespace game
