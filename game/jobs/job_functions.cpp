/*
 * Settles a delivery and runs the results panel that follows. AutoPark clears the job, works out
 * the payout, fills the labels, stores the gains and starts TimeStop, which after a short wait
 * swaps the sound for a song, slows the clock and lets Update animate the experience ring. The
 * level and experience from before the payout are kept in members, so the ring can replay the gain
 * although the save already holds the result. Continue undoes the slow motion and closes the
 * panel; DoubleReward can add the total once more in between.
 */
#include "game/jobs/job_functions.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/payout.h"
#include "game/menu/menu_enable.h"
#include "game/online/ad_manager.h"
#include "game/online/social_ts.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

// At this scale a step of 0.0004 game seconds lasts 0.0004 / 0.02 = 0.02 real seconds, so physics
// still runs about 50 steps per real second.
constexpr float SlowMotion = 0.02f;
constexpr float SlowMotionStep = 0.0004f;  // the fine step keeps the rig steady at 2 % speed
constexpr float SongVolume = 0.5f;

// The clamp keeps a long frame from overshooting: 0.5 s at speed 3 would give 1.5 and is held at
// 1, landing exactly on the target.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::string moneyText(float v) { return TsTools::MoneyStr(v, false); }
std::string experienceText(float v) { return TsTools::NumberStr(v) + " XP"; }

void muteAll(bool mute) {
    for (engine::AudioSource* s : engine::Scene::FindObjectsOfType<engine::AudioSource>(true)) s->mute = mute;
}

}  // namespace

void JobFunctions::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("ring", ring);
    v("xpText", xpText);
    v("xp", xp);
    v("xp2lvl", xp2lvl);
    v("startAnimate", startAnimate);
    v("lvlRaised", lvlRaised);
    v("totalRew", totalRew);
}

// Shows exactly one of the three items. Any text other than "wrong" and "slider" brings up the
// button.
void JobFunctions::ShowParkUi(const std::string& item) {
    engine::GameObject* prompt = SceneObject("UI/Autopark");
    if (!prompt) {
        engine::Debug::LogWarning("{}: no parking prompt UI/Autopark", gameObject()->path());
        return;
    }
    prompt->SetActive(true);
    SetActiveAt(prompt, "Bg/Wrong", item == "wrong");
    SetActiveAt(prompt, "Bg/Button", item != "wrong" && item != "slider");
    SetActiveAt(prompt, "Bg/Slider", item == "slider");
}

// Completes the job, parked automatically or by hand; only the flag passed to ComputePayout and
// the two parking labels differ. The order matters: the old experience and the trailer's condition
// are read before the transaction overwrites them.
void JobFunctions::AutoPark(bool isAutoPark) {
    engine::GameObject* panel = gameObject();
    ring = ComponentAt<engine::Image>(panel, "Panel/Top/Logo/Ring");
    // Set from the experience before the payout, as the animation starts from this fill. The casts
    // avoid an integer division, which would give 0 below a full level.
    if (ring) ring->setFillAmount(static_cast<float>(Prefs::Xp.get()) / static_cast<float>(Prefs::XpToLevelUp.get()));
    if (Init* init = SceneController()) init->FinishJob();
    const std::string to = Prefs::Job::To;
    if (engine::GameObject* bay = SceneObject("Areas/DeliverAreas/" + to + "/ParkSpot(Clone)")) engine::Destroy(bay);
    Prefs::IsTrailerContacted = false;
    // Only the id is cleared; the job's reward, distance and start time are still read further
    // down.
    Prefs::Job::JobID = 0;
    xpText = ComponentAt<engine::Text>(panel, "Panel/Top/XP");
    SetActiveAt(engine::Scene::Find("UI"), "Autopark", false);

    const Payout p = ComputePayout(Prefs::Job::Reward, Prefs::TrailerDamage, isAutoPark);
    auto set = [panel](const char* path, const std::string& text) {
        if (auto* label = ComponentAt<engine::Text>(panel, path)) label->text = text;
    };
    set("Panel/Content/Reward", moneyText(p.reward));
    set("Panel/Content/Park", isAutoPark ? "-" : moneyText(p.park));
    set("Panel/Content/Damage", moneyText(p.damage));
    set("Panel/Content/Total", moneyText(p.total));
    set("Panel/Content/RewardXP", experienceText(p.rewardXp));
    set("Panel/Content/ParkXP", isAutoPark ? "-" : experienceText(p.parkXp));
    set("Panel/Content/DamageXP", experienceText(p.damageXp));
    set("Panel/Content/TotalXP", experienceText(p.totalXp));

    // Varies the planned distance a little, and the same figure goes into DistanceDriven below, so
    // panel and statistics agree.
    const int km = Prefs::Job::Km + engine::Random::Range(-10, 10);
    set("Panel/Top/Dist/Text", std::to_string(km) + " KM");
    if (auto* sky = engine::Scene::FindObjectOfType<sky::SkyController>()) {
        // Time taken on the sky's clock, not the real one. Ticks become whole minutes and then
        // days, hours and minutes: 1500 minutes read as 1d 1h 0m.
        const std::int64_t span = sky->time().ticks - Prefs::Job::Time.get();
        const std::int64_t minutes = span / (60 * engine::DateTime::TicksPerSecond);
        set("Panel/Top/Time/Text", std::to_string(minutes / 1440) + "d " + std::to_string(minutes / 60 % 24) + "h " +
                                       std::to_string(minutes % 60) + "m");
    }
    if (auto* job = SceneComponent<engine::Text>("UI/DashBoard/BottomBg/CurrentJob")) job->text = "";

    {
        // The payout, the experience and the statistics reach the save together or not at all.
        engine::SettingsTransaction payout;
        Prefs::Money = Prefs::Money + p.reward + p.park + p.damage;
        totalRew = p.total;
        // The starting point for animateRing, taken before Level and Xp are overwritten.
        lvlBefore = Prefs::Level;
        xpBefore = Prefs::Xp;
        xpToLevelUp = Prefs::XpToLevelUp;
        set("Panel/Top/Lvl", "Lvl " + std::to_string(lvlBefore));
        if (xpText) xpText->text = std::to_string(xpBefore) + " / " + std::to_string(xpToLevelUp);
        const LevelGain gain = GainExperience(lvlBefore, xpBefore, xpToLevelUp, p.totalXp);
        lvlRaised = gain.levelsRaised;
        if (gain.level != lvlBefore) Prefs::Level = gain.level;
        Prefs::Xp = gain.xp;
        xp = static_cast<float>(Prefs::Xp.get());
        xp2lvl = static_cast<float>(Prefs::XpToLevelUp.get());
        Prefs::CompetedJobs = Prefs::CompetedJobs + 1;
        Prefs::DistanceDriven = Prefs::DistanceDriven + km;
        Prefs::MoneyEarnt = Prefs::MoneyEarnt + p.total;
        // Back to undamaged for the next trailer; the payout above has already used the old value.
        Prefs::TrailerDamage = 1.0f;
    }

    panel->SetActive(true);
    if (auto* truck = engine::Scene::FindObjectOfType<vehicle::CarController>()) SetActiveAt(truck->gameObject(), "Static", true);
    if (Init* init = SceneController()) init->SaveGame();
    const std::string city = Prefs::CurrentCity;
    if (!city.empty()) SetActiveAt(engine::Scene::Find("Map"), "Cities/" + city + "/" + city + "Repair/Jobs", true);
    StartCoroutine(TimeStop());
    set("Panel/Double/Text", "双倍奖励");
    if (auto* d = ComponentAt<engine::Button>(panel, "Panel/Double")) d->interactable = true;
    // Arms the doubling for this delivery; DoubleReward turns it off again.
    doubled_ = false;
    // By now the payout is stored and SaveGame has been called, so a failed report is only logged
    // and the delivery stands.
    try {
        SocialTs(engine::Application::platform() == engine::RuntimePlatform::Android);
        engine::Resources::UnloadUnusedAssets();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("{}: reporting the career failed: {}", panel->path(), e.what());
    }
}

// Mutes every source first and adds the song's source afterwards, so the song itself stays
// audible. The old source on the panel is removed at once, which leaves GetComponent in
// restoreDrive only the new one to find.
engine::Routine JobFunctions::TimeStop() {
    co_await engine::WaitForSeconds(0.35f);
    muteAll(true);
    if (auto* own = GetComponent<engine::AudioSource>()) engine::DestroyImmediate(own);
    auto* song = gameObject()->AddComponent<engine::AudioSource>();
    if (auto* menu = SceneComponent<MenuEnable>("UI/Pause")) song->clip = menu->song;
    song->volume = SongVolume;
    song->loop = true;
    song->Play();
    // Remembers the drive's clock only while it is not slowed; a second run would otherwise store
    // 0.02 as the normal speed and restoreDrive would bring that back.
    if (!slowed_) {
        driveTimeScale_ = engine::Time::timeScale();
        driveFixedStep_ = engine::Time::fixedDeltaTime();
        slowed_ = true;
    }
    engine::Time::setTimeScale(SlowMotion);
    engine::Time::setFixedDeltaTime(SlowMotionStep);
    startAnimate = true;
}

// Measures the frame in real time, since game time crawls behind the panel. It is measured even
// when nothing animates, so the first animated frame does not count the whole wait.
void JobFunctions::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    time = now - lastRealTime;
    lastRealTime = now;
    if (startAnimate) animateRing();
}

// Replays the gain level by level: while lvlRaised is above 0 the ring fills up, the shown level
// rises by one and the ring starts again from 0. After the last level it settles at xp / xp2lvl.
// With two levels raised it fills twice before settling.
void JobFunctions::animateRing() {
    if (!ring) return;
    if (lvlRaised > 0) {
        ring->setFillAmount(lerp(ring->fillAmount(), 1, 3 * time));
        // The cast drops fractions, so the number can stall just short of the threshold; from 0.93
        // on it jumps to the full value.
        xpBefore = ring->fillAmount() >= 0.93f ? xpToLevelUp : static_cast<int>(lerp(xpBefore, xpToLevelUp, 4 * time));
        if (xpText) xpText->text = std::to_string(xpBefore) + " / " + std::to_string(xpToLevelUp);
        if (ring->fillAmount() >= 0.99f) {
            ++lvlBefore;
            xpToLevelUp = TsTools::XpToLevelUp(lvlBefore);
            if (auto* lvl = ComponentAt<engine::Text>(gameObject(), "Panel/Top/Lvl")) lvl->text = "Lvl " + std::to_string(lvlBefore);
            ring->setFillAmount(0);
            xpBefore = 0;
            --lvlRaised;
        }
        return;
    }
    const float target = xp2lvl > 0 ? xp / xp2lvl : 0;
    ring->setFillAmount(lerp(ring->fillAmount(), target, time));
    xpBefore = static_cast<int>(lerp(xpBefore, xp, time / 1.5f));
    if (xpText) xpText->text = std::to_string(xpBefore) + " / " + std::to_string(static_cast<int>(xp2lvl));
    // The lerp only creeps towards its target, so being within 0.01 counts as arrived, and the
    // exact figures are then written.
    if (ring->fillAmount() >= target - 0.01f) {
        if (xpText) xpText->text = std::to_string(static_cast<int>(xp)) + " / " + std::to_string(static_cast<int>(xp2lvl));
        startAnimate = false;
    }
}

// The drive comes back as it was before the panel: the clock, the physics step and the sound.
void JobFunctions::restoreDrive() {
    // Continue may be pressed before TimeStop has finished waiting; left running, it would slow
    // the clock after the panel has closed.
    StopAllCoroutines();
    if (slowed_) {
        engine::Time::setTimeScale(driveTimeScale_);
        engine::Time::setFixedDeltaTime(driveFixedStep_);
        slowed_ = false;
    }
    if (auto* song = GetComponent<engine::AudioSource>()) song->Stop();
    muteAll(false);
    startAnimate = false;
}

void JobFunctions::Continue() {
    restoreDrive();
    if (engine::GameObject* trailer = engine::Scene::FindWithTag("Trailer")) engine::Destroy(trailer);
    if (auto* rig = engine::Scene::FindObjectOfType<vehicle::CameraRig>())
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit())) orbit->SetTrailer();
    if (auto* gauges = SceneComponent<RCC_DashboardInputs>("UI/DashBoard")) gauges->SetLabels();
    engine::Resources::UnloadUnusedAssets();
    gameObject()->SetActive(false);
}

// The handle lets the callback notice that the panel was destroyed while the video played. Without
// an ad manager nothing happens.
void JobFunctions::Double() {
    AdManager* ads = AdManager::instance();
    if (!ads) return;
    engine::Handle<JobFunctions> self = this;
    ads->ShowVideo([self] {
        if (self) self->DoubleReward();
    });
}

// Pays the delivery's total a second time, in money only: after a total of 1200 another 1200 is
// added and the label shows 2400. Experience and statistics stay as they are.
void JobFunctions::DoubleReward() {
    if (doubled_) return;  // one delivery doubles once, whichever video road paid it
    doubled_ = true;
    Prefs::Money = Prefs::Money + totalRew;
    if (auto* label = ComponentAt<engine::Text>(gameObject(), "Panel/Double/Text")) label->text = "双倍";
    if (auto* d = ComponentAt<engine::Button>(gameObject(), "Panel/Double")) d->interactable = false;
    if (auto* total = ComponentAt<engine::Text>(gameObject(), "Panel/Content/Total")) total->text = moneyText(totalRew * 2);
}

LH_REGISTER_COMPONENT(JobFunctions, t) {
    t.method("AutoPark", &JobFunctions::AutoPark);
    t.method("ShowParkUi", &JobFunctions::ShowParkUi);
    t.method("Continue", &JobFunctions::Continue);
    t.method("Double", &JobFunctions::Double);
    t.method("DoubleReward", &JobFunctions::DoubleReward);
}

}  // namespace game
