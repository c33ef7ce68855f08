/*
 * Marks one of the menu's four tabs as chosen by its background and icon. Start remembers the
 * icons the tabs begin with, and OnMenuChanged then switches between those and the selected ones.
 * Showing the pages themselves is left to others.
 */
#include "game/menu/menu_change.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "game/cockpit/scene_paths.h"
#include "game/menu/channel_interstitial.h"

namespace game {

namespace {

// Refers to the component's own handles instead of copying them, so it is only good within the
// call that builds it.
struct Tab {
    const char* name;
    engine::Handle<engine::GameObject>& tab;
    engine::Handle<engine::Sprite>& selected;
    engine::Handle<engine::Sprite>& normal;
};

engine::Image* iconOf(const engine::GameObject* tab) { return ComponentAt<engine::Image>(tab, "Image"); }

}  // namespace

void MenuChange::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("settings", settings);
    v("nav", nav);
    v("controls", controls);
    v("garage", garage);
    v("settingsSelected", settingsSelected);
    v("navSelected", navSelected);
    v("controlsSelected", controlsSelected);
    v("garageSelected", garageSelected);
}

void MenuChange::Start() {
    // Must run before the OnMenuChanged call below, which overwrites the chosen tab's icon.
    for (auto [tab, sprite] : {std::pair{&settings, &settingsSprite}, std::pair{&nav, &navSprite},
                               std::pair{&controls, &controlsSprite}, std::pair{&garage, &garageSprite}})
        if (engine::Image* icon = iconOf(tab->get())) *sprite = icon->sprite.get();
    OnMenuChanged("Navigation");
}

void MenuChange::OnMenuChanged(std::string Button) {
    Tab tabs[] = {{"Navigation", nav, navSelected, navSprite},
                  {"Settings", settings, settingsSelected, settingsSprite},
                  {"Controls", controls, controlsSelected, controlsSprite},
                  {"Garage", garage, garageSelected, garageSprite}};
    bool known = false;
    for (const Tab& t : tabs) known = known || Button == t.name;
    // An unknown name leaves the current choice standing instead of dimming all the tabs.
    if (!known) return;
    for (const Tab& t : tabs) {
        const bool chosen = Button == t.name;
        if (!t.tab) continue;
        // Only the alpha differs: the chosen tab's background is opaque, the others' fully
        // transparent.
        if (auto* background = t.tab->GetComponent<engine::Image>())
            background->color = engine::Color(1, 1, 1, chosen ? 1.0f : 0.0f);
        if (engine::Image* icon = iconOf(t.tab.get())) icon->sprite = chosen ? t.selected.get() : t.normal.get();
    }
    if (Button == "Garage") ShowYuanSheng();
}

LH_REGISTER_COMPONENT(MenuChange, t) { t.method("OnMenuChanged", &MenuChange::OnMenuChanged); }

}  // namespace game
