/*
 * Sets up the menu scene: a stripped copy of the driven truck and one trailer under "Bg", the
 * texture they are rendered to, the profile header and the graphics choice. Start runs the steps
 * in a fixed order, because FirstStart stores the screen size and paints that later steps depend
 * on. The copies are held through handles, so a step whose truck was never made does nothing. A
 * model that cannot be loaded is replaced by a default one.
 */
#include "game/menus/welcome_init.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/cockpit/truck_dressing.h"
#include "game/menus/preview_model.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/chassis.h"
#include "packages/vehicle/settings.h"
#include "packages/vehicle/trailer.h"

namespace game {

using engine::GameObject;

// The truck column is appended to setting keys as it stands, so its spelling has to match the
// stored truck names exactly.
const StartingPaint kStartingPaints[7] = {
    {"Renault", "Yellow", "Yellow"}, {"Daf", "Orange", "Orange"}, {"Iveco", "Red", "Red"},
    {"Volvo", "Red", "Red"},         {"Ford", "Green", "Green"},   {"Mercedes", "Grey", "Grey"},
    {"Scania", "Blue", "Blue"},
};

namespace {

constexpr const char* kStarterTruck = "Renault";
constexpr const char* kDefaultTrailer = "Container";

// The per-truck key of a paint property for another truck than the one driven.
std::string KeyFor(const std::string& keyOfCurrentTruck, const std::string& truck) {
    // The key has to end with the driven truck's name, since only that name's length is cut off.
    // With "Daf" driven, a key "XDaf" loses its last 3 characters and becomes "XVolvo" for
    // "Volvo".
    const std::string current = currentTruckName();
    return keyOfCurrentTruck.substr(0, keyOfCurrentTruck.size() - current.size()) + truck;
}

}  // namespace

void WelcomeInit::Start() {
    engine::AudioListener::setVolume(Prefs::Audio);
    // A failure ends the previews where it happened, and one in the truck also skips the trailer,
    // but the screen, profile and quality steps below still run.
    try {
        MakeTruckPreview();
        MakeTrailerPreview();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The menu's truck preview is incomplete: {}", e.what());
    }
    // A stored width of 0 marks a first start. FirstStart stores the real width, which keeps later
    // starts from writing the starting paints over the player's own.
    if (engine::Settings::GetInt(Keys::ScreenWidth) == 0) FirstStart();
    const int w = engine::Settings::GetInt(Keys::ScreenWidth), h = engine::Settings::GetInt(Keys::ScreenHeight);
    if (w > 0 && h > 0) engine::Screen::SetResolution(w, h, true);
    SizePreview();
    ShowProfile();

    // Off and on again so the camera picks up its resized target, then one picture at once.
    if (GameObject* cam = SceneObject("Bg/RenderCam")) {
        cam->SetActive(false);
        SetActiveAt(SceneObject("Bg"), "RenderCam", true);
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->Render();
    }
    // Both time values are global, so setting them here frees the menu from whatever the previous
    // scene left.
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(vehicle::Settings::current().fixedTimeStep);
    try {
        SetUpgrade();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The menu's preview truck keeps part of its paint and items: {}", e.what());
    }
    // A player still called "Guest" gets no preset here; confirming the name entry calls
    // SetQuality instead.
    if (Prefs::Player.get() != "Guest") SetQuality();
}

void WelcomeInit::MakeTruckPreview() {
    GameObject* bg = SceneObject("Bg");
    if (!bg) {
        engine::Debug::LogError("The menu has no Bg object to show the truck on");
        return;
    }
    std::string model = Prefs::CurrentTruck;
    GameObject* original = engine::Resources::Load("Truck/" + model);
    if (!original) {
        engine::Debug::LogWarning("The driven truck '{}' is none of the game's: the menu shows the {}", model, kStarterTruck);
        original = engine::Resources::Load(std::string("Truck/") + kStarterTruck);
        if (!original) return;
    }
    GameObject* copy = engine::Instantiate(original, bg->transform());
    StripTruckForPreview(copy);
    SpinWheels(copy, "Wheel Models", {"FL", "RL"}, spin.get());
    // Set last, so a throw while stripping or spinning the wheels leaves the handle empty and
    // SetUpgrade then skips the truck.
    truck = copy;
}

void WelcomeInit::MakeTrailerPreview() {
    GameObject* bg = SceneObject("Bg");
    if (!bg) return;
    std::string name = Prefs::Job::Name;
    if (name.empty()) name = kDefaultTrailer;
    GameObject* original = engine::Resources::Load("Trailer/" + name);
    if (!original) {
        engine::Debug::LogWarning("The stored job's trailer '{}' is none of the game's: the menu shows the {}", name,
                                  kDefaultTrailer);
        original = engine::Resources::Load(std::string("Trailer/") + kDefaultTrailer);
        if (!original) return;
    }
    GameObject* copy = engine::Instantiate(original, bg->transform());
    StripTrailerForPreview(copy);
    trailer_ = copy;
    // Needs the truck made first. Without one, the trailer stays where it was instantiated.
    if (GameObject* t = truck.get()) PlaceTrailerBehind(t, copy);
    SpinWheels(copy, "Wheel Models", {"LF", "LM", "LR"}, spin.get());
}

void WelcomeInit::FirstStart() {
    engine::Settings::SetInt(Keys::ScreenWidth, engine::Screen::width());
    engine::Settings::SetInt(Keys::ScreenHeight, engine::Screen::height());
    const std::string top = Prefs::TruckTopColor.key(), bottom = Prefs::TruckBottomColor.key();
    // Writes two keys for each of the seven trucks, not just the driven one, so a truck chosen
    // later already has its colours.
    for (const StartingPaint& p : kStartingPaints) {
        engine::Settings::SetString(KeyFor(top, p.truck), p.top);
        engine::Settings::SetString(KeyFor(bottom, p.truck), p.bottom);
    }
    // A new player names the driver first.
    SetActiveAt(SceneObject("UI"), "EnterName", true);
}

void WelcomeInit::SizePreview() {
    engine::RenderTexture* target = rt.get();
    if (!target) return;
    // Half the width, and half of what is left of the height after 240. A stored 1920x1080 gives
    // 960x420, and fractions are cut off.
    const int w = static_cast<int>(std::trunc(engine::Settings::GetInt(Keys::ScreenWidth) * 0.5));
    const int h = static_cast<int>(std::trunc((engine::Settings::GetInt(Keys::ScreenHeight) - 240) * 0.5));
    // A height of 241 gives 0.5, cut to 0, and is refused; 242 gives 1 and passes. The texture
    // then keeps its old size.
    if (w < 1 || h < 1) {
        engine::Debug::LogWarning("The stored screen size {}x{} leaves no room for the truck preview; it keeps {}x{}",
                                  engine::Settings::GetInt(Keys::ScreenWidth),
                                  engine::Settings::GetInt(Keys::ScreenHeight), target->width, target->height);
        return;
    }
    target->width = w;
    target->height = h;
    target->Create();
}

void WelcomeInit::ShowProfile() {
    if (auto* name = SceneComponent<engine::Text>("UI/Header/Profile/Name")) name->text = Prefs::Player.get();
    if (auto* level = SceneComponent<engine::Text>("UI/Header/Profile/LvlVal")) level->text = std::to_string(Prefs::Level.get());
}

void WelcomeInit::SetUpgrade() {
    if (GameObject* t = truck.get()) DressTruck(t, Prefs::CurrentTruck);
}

void WelcomeInit::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    // Only configured members are visited. The truck, the trailer and the request counter are left
    // out because they are made at run time.
    v("spin", spin);
    v("rt", rt);
    v("user", user);
    v("selected", selected);
    v("lastLeaderBoard", lastLeaderBoard);
}

LH_REGISTER_COMPONENT(WelcomeInit, t) {
    t.method("SetUpgrade", &WelcomeInit::SetUpgrade);
    t.method("SetQuality", &WelcomeInit::SetQuality);
    t.method("ChangeLeaderBoard", &WelcomeInit::ChangeLeaderBoard);
    t.method("LoadLeaderBoard", &WelcomeInit::LoadLeaderBoard);
}

}  // namespace game
