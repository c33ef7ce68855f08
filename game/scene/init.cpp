/*
 * Builds the driving scene from the save, fades it in and writes the driving state back. Awake
 * switches the map regions on, restores sky, truck and job, and looks up the widgets; Start
 * applies the settings, switches the regions off again, lays the route and sets isMapSet. Update
 * waits for that flag, then runs the fade and, where startAnimate is set, the engine-start
 * sequence. The Prefs values are the shared state: restoreJob and FinishJob clear the route
 * progress there, and SaveGame writes it from navperc.
 */
#include "game/scene/init.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/keys.h"
#include "game/persistence/number_culture.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/world/map_regions.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"

namespace game {

using engine::GameObject;
using engine::Scene;
using engine::Transform;

namespace {

std::string sceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : "?";
}

// Gives null both when the path finds no object and when the object lacks the component, so one
// test at the caller covers both.
template <class T>
T* componentAt(const std::string& path) {
    GameObject* g = Scene::Find(path);
    return g ? g->GetComponent<T>() : nullptr;
}

// A null truck, a missing part and a part without a renderer all end in null. Awake therefore can
// call it after placeTruck has failed; the material handles then stay empty.
engine::Material* firstMaterialOf(GameObject* truck, const std::string& path) {
    Transform* part = truck ? truck->transform()->Find(path) : nullptr;
    auto* renderer = part ? part->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

// Regions switched on so that start-up finds every object of the map by path.
void setRegionsActive(bool on) {
    GameObject* map = Scene::Find("Map");
    if (!map) {
        // Awake calls with on true and stays silent; Start calls with on false and warns. A scene
        // without a map is thus reported once for each start, not twice.
        if (!on) engine::Debug::LogWarning("The driving scene '{}' has no 'Map': no region is streamed", sceneName());
        return;
    }
    for (Transform* region : MapRegions()) {
        region->gameObject()->SetActive(on);
        // The grass is switched off on its own object in addition to its region, and just in the
        // pass that switches the regions off. The first pass leaves it alone.
        if (!on && Prefs::Grass.get() == "Off")
            if (Transform* grass = region->Find("Grass")) grass->gameObject()->SetActive(false);
    }
    if (Transform* cities = map->transform()->Find("Cities"))
        for (Transform* city : cities->children()) city->gameObject()->SetActive(on);
}

}  // namespace

std::string EncodeNavPercentage(const std::vector<Init::NavPercentage>& records) {
    const std::string decimal(NumberCulture::Current().decimalSeparator);
    std::string out;
    for (const Init::NavPercentage& r : records) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r.Lenght);
        // If the conversion fails, the length is written as empty text. DecodeNavPercentage then
        // takes it for unreadable and resets the piece, so no made-up number comes back.
        std::string length(buf, ec == std::errc() ? end : buf);
        // to_chars writes a point in every locale, so the culture's separator is put in by hand:
        // with a comma culture 12.5 becomes "12,5", and a finished piece A is stored as
        // "A:True:12,5|".
        if (auto dot = length.find('.'); dot != std::string::npos) length.replace(dot, 1, decimal);
        out += r.Name + ":" + (r.Completed ? "True" : "False") + ":" + length + "|";
    }
    return out;
}

// Cuts the text at each '|' and each piece at its first two colons. "A:True:12,5|B" gives one
// record, A completed with 12.5; "B" has no colon, so it is logged and skipped. Empty text gives
// an empty list.
std::vector<Init::NavPercentage> DecodeNavPercentage(const std::string& text) {
    std::vector<Init::NavPercentage> records;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('|', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        // Moving on before the record is checked lets the continue below go to the next record
        // instead of reading the same one forever. A last piece without '|' puts start past the
        // end, which stops the loop.
        start = end + 1;
        const std::size_t first = part.find(':');
        // When there is no first colon, second takes npos as well, so the single test below
        // catches both zero and one colon.
        const std::size_t second = first == std::string::npos ? first : part.find(':', first + 1);
        if (second == std::string::npos) {
            // One damaged record costs only its own piece, which is measured again.
            engine::Debug::LogWarning("The stored route progress '{}' has fewer than three fields; that piece is "
                                      "measured again",
                                      part);
            continue;
        }
        Init::NavPercentage r;
        r.Name = part.substr(0, first);
        r.Completed = part.substr(first + 1, second - first - 1) == "True";
        // Written in the culture of the launch that saved it, which need not be this one's:
        // a comma reads as the decimal point too.
        std::string length = part.substr(second + 1, part.find(':', second + 1) - second - 1);
        std::replace(length.begin(), length.end(), ',', '.');
        auto [ptr, ec] = std::from_chars(length.data(), length.data() + length.size(), r.Lenght);
        // The number must use up the whole field: "12.5x" stops early and is refused. from_chars
        // also accepts "inf" and "nan" as valid text, hence the finiteness test. The record is
        // still kept, with its name, but as not completed and with length 0.
        if (ec != std::errc() || ptr != length.data() + length.size() || !std::isfinite(r.Lenght) || r.Lenght < 0) {
            // An unreadable length: the piece is measured again.
            engine::Debug::LogWarning("The stored route progress of '{}' has an unreadable length '{}'; the piece "
                                      "is measured again",
                                      r.Name, length);
            r.Completed = false;
            r.Lenght = 0;
        }
        records.push_back(std::move(r));
    }
    return records;
}

void Init::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("setMobileButtons", setMobileButtons);
    v("RememberPosition", RememberPosition);
    v("isInside", isInside);
    v("animateTo", animateTo);
    v("t", t);
}

// The order matters. The regions must be on before objects are looked up by path, placeTruck must
// come before restoreJob, which needs the truck to hang the trailer on, and the cab materials are
// searched inside the placed truck.
void Init::Awake() {
    if (Prefs::FirstRun) markStarterVehicles();
    // SaveGame reads the fuel back from the fill of this gauge, so the saved level has to be on it
    // before the first save.
    if (auto* fuel = componentAt<engine::Image>("UI/DashBoard/Fuel/Radial")) fuel->setFillAmount(Prefs::Fuel);
    if (GameObject* overlay = SceneObject("UI/Transition")) {
        Transition = overlay;
        Transition->SetActive(true);
    }
    setRegionsActive(true);

    sky = Scene::FindObjectOfType<sky::SkyController>();
    vcc = GetComponent<vehicle::CameraRig>();
    // A time of 0 ticks means none was stored yet. Such a save starts at noon of the device's
    // current date, and the value is stored at once so that the sky below reads it.
    if (Prefs::Time.get() == 0) {
        const engine::DateTime now = engine::DateTime::Now();
        Prefs::Time = engine::DateTime::Make(now.year(), now.month(), now.day(), 12).ticks;
    }
    if (sky) {
        sky->setTicks(Prefs::Time);
        showClock();
        // The dashboard clock otherwise catches up with a jump of the sky only seconds later.
        engine::Handle<Init> self(this);
        // The callback holds a handle and tests it, so a call that comes after this component is
        // gone does nothing. The returned id is what OnDestroy needs to take the listener off
        // again.
        clockListener_ = sky->AddTimeSetListener([self] {
            if (self) self->showClock();
        });
    }
    // Copied before restoreJob runs, since a dropped job clears this copy together with the stored
    // text.
    savedPercentage = Prefs::NavPercentage;

    auto& controls = vehicle::Settings::current();
    const auto platform = engine::Application::platform();
    if (setMobileButtons) {
        controls.controllerType = vehicle::ControllerType::Mobile;
    } else if (platform == engine::RuntimePlatform::Editor) {  // a desktop build plays the phone's cockpit
        controls.controllerType = vehicle::ControllerType::Keyboard;
    } else {
        // With this flag set, Start calls SetStartAnim and leaves the camera rig and the engine
        // alone; without it, Start enables the rig and calls KillOrStartEngine itself.
        startAnimate = true;
        controls.controllerType = vehicle::ControllerType::Mobile;
    }

    placeTruck();
    restoreJob();

    KMLeft = SceneComponent<engine::Text>("UI/DashBoard/Nav/Text/KmLeft");
    KMLeftInside = SceneComponent<engine::Text>("UI/DashBoard/InCam/KmLeft");
    NavPercImage = SceneComponent<engine::Image>("UI/DashBoard/NavPercentage");
    interior = firstMaterialOf(truck, "Chassis/Head/Interior/Interior");
    wheel = firstMaterialOf(truck, "Chassis/Head/Interior/Wheel");

    if (sky) sky->UpdateSunAndMoon();
    _UpdateReflectionIntensity();
}

// Runs while FirstRun holds and clears it at the end, even if the UI or the tutorial is missing.
// The two starter vehicles are thus marked as bought in any case, and a missing tutorial is not
// tried again on the next start.
void Init::markStarterVehicles() {
    Prefs::SetTruckBought("Renault");
    Prefs::SetTruckBought("CurtainSide");
    GameObject* ui = Scene::Find("UI");
    GameObject* tutorial = engine::Resources::Load("Tutorial");
    if (ui && tutorial) {
        engine::Instantiate(tutorial, ui->transform());
        // The path contains the name of the instantiated copy, "Tutorial(Clone)", so the search
        // has to follow Instantiate and depends on that name staying unchanged.
        if (Transform* welcome = ui->transform()->Find("Tutorial(Clone)/Start/Page1/Shadow/Welcome"))
            if (auto* text = welcome->gameObject()->GetComponent<engine::Text>())
                text->SetText("欢迎 " + Prefs::Player.get());
    }
    Prefs::FirstRun = false;
}

namespace {

constexpr const char* StarterTruck = "Renault";

// A resource without a CarController counts as no truck. placeTruck then falls back to the starter
// truck just as it does for a name that has no resource.
GameObject* truckModel(const std::string& name) {
    GameObject* model = engine::Resources::Load("Truck/" + name);
    return model && model->GetComponent<vehicle::CarController>() ? model : nullptr;
}

}  // namespace

// Leaves truck empty if the scene has no holder or no model can be loaded, even for the starter
// truck. Awake goes on regardless, so code after this has to test truck, as restoreJob and
// SaveGame do.
void Init::placeTruck() {
    std::string name = Prefs::CurrentTruck;
    GameObject* holder = Scene::Find("Truck");
    GameObject* model = truckModel(name);
    if (!model && name != StarterTruck) {
        // A save naming no truck of the game must not leave the player without one: the
        // starter truck, always owned, is driven instead; the rest of the save stays.
        engine::Debug::LogWarning("The saved truck '{}' is none of the game's trucks; the starter truck '{}' is "
                                  "driven instead",
                                  name, StarterTruck);
        name = StarterTruck;
        model = truckModel(name);
        if (model) {
            Prefs::CurrentTruck = name;
            // Awake filled the gauge while the unknown truck was still the current one; the fuel
            // is read again now that CurrentTruck has changed.
            if (auto* fuel = componentAt<engine::Image>("UI/DashBoard/Fuel/Radial")) fuel->setFillAmount(Prefs::Fuel);
        }
    }
    if (!holder || !model) {
        engine::Debug::LogError("The truck '{}' cannot be placed: {}", name,
                                holder ? "there is no truck resource 'Truck/" + name + "'"
                                       : "the driving scene '" + sceneName() + "' has no 'Truck'");
        return;
    }
    truck = engine::Instantiate(model, holder->transform());
    truck->setName(name);
    SetUpgrade();

    Transform* body = truck->transform();
    // A damaged position or rotation reads as none (with a warning): the spawn point.
    const engine::Vector3 saved = Prefs::LastPosition;
    const engine::Quaternion savedRotation = Prefs::LastRotation;
    // The saved place is used if the position is not exactly zero, which stands for none saved,
    // the rotation is undamaged and RememberPosition is on. If one of these fails, both position
    // and rotation come from the spawn point, never one from each.
    if (saved != engine::Vector3::zero() && !Prefs::LastRotation.damaged() && RememberPosition) {
        body->SetPositionAndRotation(saved, savedRotation);
    } else if (GameObject* spawn = Scene::FindWithTag("SpawnPoint")) {
        body->SetPositionAndRotation(spawn->transform()->position(), spawn->transform()->rotation());
    } else {
        engine::Debug::LogWarning("The driving scene '{}' has no object tagged 'SpawnPoint': the truck starts at "
                                  "the map's origin", sceneName());
    }

    // Road traffic is generated around whatever carries the spawner.
    if (GameObject* spawner = Scene::Find("Truck/Camera/TrafficSpawner")) {
        spawner->transform()->SetParent(body);
        spawner->transform()->setLocalPosition(engine::Vector3::zero());
    }
}

// A missing truck and a failing trailer end differently. Without a truck the job stays stored for
// a later start; if SpawnTrailer throws, the job is dropped, and the scene starts without one.
void Init::restoreJob() {
    if (Prefs::Job::JobID.get() == 0) return;
    if (!truck) {
        // Nothing to pull the trailer: the job stays stored for a start that has a truck.
        engine::Debug::LogError("The current job's trailer is not placed: there is no truck");
        return;
    }
    try {
        SpawnTrailer();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The current job ({}, {} to {}) is dropped: its trailer cannot be placed ({})",
                                  Prefs::Job::Name.get(), Prefs::Job::From.get(), Prefs::Job::To.get(), e.what());
        // The store says "no job" throughout: not hitched, no route progress.
        Prefs::Job::JobID = 0;
        // Clearing JobID alone would not do: Start looks at this flag first and would call
        // SetNavigation(true, true) for a job that no longer exists.
        Prefs::IsTrailerContacted = false;
        Prefs::NavPercentage = "";
        savedPercentage.clear();
        trailerTransform = nullptr;
        isTrailer = false;
    }
}

void Init::Start() {
    // A SteerX of 0 is taken as not recorded yet. The wheel's place in the scene is then stored
    // for both axes, and later starts leave the stored values alone.
    if (engine::Settings::GetFloat(Keys::SteerX) == 0)
        if (GameObject* steering = SceneObject("UI/Controls/SteeeringWheel/Steering Wheel")) {
            engine::Settings::SetFloat(Keys::SteerX, steering->transform()->position().x);
            engine::Settings::SetFloat(Keys::SteerY, steering->transform()->position().y);
        }
    // The screen size is recorded by the menu on its first start ("width" is its marker).
    if (Prefs::Resolution.get() != 1) SetResolution(Prefs::Resolution);
    LoadSettings();
    if (auto* damage = componentAt<engine::Image>("UI/DashBoard/TruckDamage/Radial"))
        damage->setFillAmount(Prefs::TruckDamage);
    StartCoroutine(UpdateReflectionIntensity());

    // A failure here must not keep the scene black: what failed is logged, the rest of the
    // start-up (fade-in, ads, screen) still runs.
    try {
        // This has to wait until Awake has finished its searches by path. It stands inside the
        // try, so an exception here skips navigation and engine start but still reaches isMapSet
        // below.
        setRegionsActive(false);
        if (Prefs::IsTrailerContacted) SetNavigation(true, true);
        else if (Prefs::Job::JobID.get() != 0) SetNavigation(true, false);
        if (startAnimate) {
            SetStartAnim();
        } else {
            if (vcc) vcc->setEnabled(true);
            if (auto* controller = truck ? truck->GetComponent<vehicle::CarController>() : nullptr)
                controller->KillOrStartEngine(false);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Start-up of the driving scene stopped early: {}", e.what());
    }
    if (!SceneObject("Areas"))
        engine::Debug::LogWarning("The driving scene '{}' has no 'Areas': no city, depot or delivery area answers",
                                  sceneName());
    // Set outside the try, because Update does not begin the fade until this holds. If an
    // exception could skip it, the black overlay would stay.
    isMapSet = true;
    SetActiveAt(SceneObject("Assets"), "Ads/RewardedVideo", true);
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void Init::Update() {
    if (!isLoaded && isMapSet) {
        fadeIn();
        // The engine-start sequence is held back while the overlay is still more than 70% opaque.
        // Below that, the fade and the sequence run side by side.
        if (clor > 0.7f) return;
    }
    if (startAnimate) engineStartFrame();
}

void Init::fadeIn() {
    if (isLoaded || !isMapSet) return;
    // Each frame takes off a share of the opacity equal to the frame time, so it falls to 0.7
    // after about 0.36 s and to 0.05 after about 3 s. The cap stops a long frame from
    // overshooting: 3 s uncapped would turn 1 into -2, capped it gives 0.
    clor += (0 - clor) * std::min(engine::Time::deltaTime(), 1.0f);
    if (Transition)
        if (auto* image = Transition->GetComponent<engine::Image>()) image->color = engine::Color(0, 0, 0, clor);
    // The opacity approaches 0 ever more slowly, so the fade is ended at 5%. Destroying the
    // overlay and setting isLoaded keeps Update from coming back here.
    if (clor < 0.05f) {
        if (Transition) engine::Destroy(Transition.get());
        isLoaded = true;
    }
}

void Init::SaveGame() {
    if (sky) Prefs::Time = sky->ticks();
    // A truck thrown out of the world by the physics keeps the last place that was saved.
    if (truck) {
        const engine::Vector3 place = truck->transform()->position();
        const engine::Quaternion rotation = truck->transform()->rotation();
        // Place and rotation are saved as a pair or not at all, so a good position never ends up
        // beside the rotation of another moment.
        if (usable::Place(place) && usable::Rotation(rotation)) {
            Prefs::LastPosition = place;
            Prefs::LastRotation = rotation;
        } else {
            engine::Debug::LogWarning("The truck's place {} {} cannot be saved; the last saved place stays",
                                      StoredText(place), StoredText(rotation));
        }
    }
    // For the trailer just the rotation is stored, and just while it is hitched. Its check is
    // separate from the truck's, so one can be refused while the other is saved.
    if (Prefs::IsTrailerContacted && trailerTransform) {
        const engine::Quaternion rotation = trailerTransform->rotation();
        if (usable::Rotation(rotation)) Prefs::LastTrailerRotation = rotation;
        else engine::Debug::LogWarning("The trailer's rotation {} cannot be saved; the last saved one stays",
                                       StoredText(rotation));
    }
    Prefs::NavPercentage = EncodeNavPercentage(navperc);
    if (auto* fuel = componentAt<engine::Image>("UI/DashBoard/Fuel/Radial")) Prefs::Fuel = fuel->fillAmount();
}

// Measuring is stopped before the records and totals are cleared, so that no length routine goes
// on working with the old route. The stored text and savedPercentage are emptied as well;
// otherwise the old progress would outlive the job.
void Init::FinishJob() {
    stopMeasuring();
    navperc.clear();
    Prefs::NavPercentage = "";
    savedPercentage.clear();
    if (KMLeft) KMLeft->SetText("");
    if (KMLeftInside) KMLeftInside->SetText("");
    _navPercFinishedLength = _navYuzde = _percTotatlKm = _navPercTotalLength = 0;
    if (NavPercImage) NavPercImage->gameObject()->SetActive(false);
    if (_navPath) engine::Destroy(_navPath.get());
}

// Called from Awake and from the sky's listener, so the dashboard is looked up on each call, and a
// missing sky, dashboard or hour text leaves the clock as it is. An hour of 13.5 shows as "13:30".
void Init::showClock() {
    auto* dashboard = SceneComponent<RCC_DashboardInputs>("UI/DashBoard");
    if (sky && dashboard && dashboard->Hour) dashboard->Hour->SetText(TsTools::ClockText(sky->hour()));
}

void Init::OnDestroy() {
    if (sky) sky->RemoveTimeSetListener(clockListener_);
}

// The flag is ignored, so the state is saved whichever value it has.
void Init::OnApplicationPause(bool) { SaveGame(); }

void Init::OnApplicationQuit() { SaveGame(); }

// The two methods are registered under text names, which do not follow if the C++ methods are
// renamed.
LH_REGISTER_COMPONENT(Init, t) {
    t.method("SaveGame", &Init::SaveGame);
    t.method("FinishJob", &Init::FinishJob);
}

}  // namespace game
