/*
 * Runs the menu's moving scenery. Start first makes inactive copies of the traffic models, then
 * launches a routine that alternates Step with a short pause. Step scrolls the three lists and
 * moves at most one traffic copy, with isTrafficRunning and selectedTraffic carrying the current
 * run from step to step.
 */
#include "game/world/move_road.h"

#include "engine/animation/animator.h"
#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/welcome_init.h"
#include "packages/traffic/traffic_car.h"

namespace game {

namespace {

// A run goes from z -60 to 20 at 15 units a second: 80 / 15, about 5.3 seconds.
const engine::Vector3 kTrafficStart{-4, -1.94f, -60};

// Moves each piece back by d; one that has passed `end` starts again at `start`.
void Scroll(const std::vector<engine::Handle<engine::Transform>>& pieces, float end, float start, float d) {
    for (const auto& h : pieces) {
        engine::Transform* t = h.get();
        if (!t) continue;
        // The wrap also sets x and y to 0, so pieces belong on their parent's z axis. Any
        // overshoot is dropped: a road piece at -166.4 goes to 83, then moves back by d in the
        // same step.
        if (t->localPosition().z <= end) t->setLocalPosition({0, 0, start});
        t->setLocalPosition(t->localPosition() - engine::Vector3{0, 0, d});
    }
}

}  // namespace

void MoveRoad::Start() {
    SpawnTrafficCopies();
    StartCoroutine(Steps());
}

void MoveRoad::SpawnTrafficCopies() {
    engine::GameObject* holder = ChildAt(gameObject(), "Traffic");
    // The copies need the holder as their parent. With no holder and an empty traffic list the
    // loop below does nothing, so that case passes silently.
    if (!holder && !traffic.empty()) {
        engine::Debug::LogWarning("{} has no Traffic child: the menu road runs without traffic", gameObject()->path());
        return;
    }
    auto* menu = SceneComponent<WelcomeInit>("Bg/RenderCam");
    engine::AnimatorController* spin = menu ? menu->spin.get() : nullptr;
    trafficSpawned.clear();
    for (const auto& h : traffic) {
        engine::Transform* original = h.get();
        if (!original) continue;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), holder->transform());
        copy->transform()->setLocalPosition(kTrafficStart);
        // A still model: nothing of it drives, steers or collides.
        if (auto* car = copy->GetComponent<traffic::TrafficCar>()) engine::DestroyImmediate(car);
        // Removal has to be immediate: the rigidbody loop below looks the component up again each
        // time and would never end if removal waited.
        for (const char* name : {"TrafficCarFollowing", "TrafficNavigation"})
            if (engine::Component* c = ComponentNamed(copy, name)) engine::DestroyImmediate(c);
        while (auto* body = copy->GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
        // The car made its own collision boxes when it woke; a model passing by needs none.
        for (auto* box : copy->GetComponentsInChildren<engine::Collider>(true)) engine::DestroyImmediate(box);
        if (engine::GameObject* wheels = ChildAt(copy, "Wheels"); wheels && spin)
            for (engine::Transform* wheel : wheels->transform()->children()) {
                const std::string& name = wheel->gameObject()->name();
                if (name == "FL" || name == "RL")
                    wheel->gameObject()->AddComponent<engine::Animator>()->runtimeAnimatorController = spin;
            }
        copy->SetActive(false);
        trafficSpawned.push_back(copy->transform());
    }
}

engine::Routine MoveRoad::Steps() {
    for (;;) {
        // The step covers one frame's time, not w, so a pause longer than a frame would make
        // everything move slower than its set speed.
        Step(engine::Time::deltaTime());
        co_await engine::WaitForSeconds(w);
    }
}

void MoveRoad::Step(float dt) {
    Scroll(roads, kRoadEnd, kRoadStart, roadSpeed * dt);
    Scroll(mountains, kMountainEnd, kMountainStart, mountainSpeed * dt);
    Scroll(trees, kTreeEnd, kTreeStart, treeSpeed * dt);

    if (isTrafficRunning) {
        engine::Transform* car = selectedTraffic.get();
        // The copy can be destroyed in mid-run; ending the run lets a later step pick another.
        if (!car) {
            isTrafficRunning = false;
            return;
        }
        if (car->localPosition().z >= kTrafficEnd) {
            car->setLocalPosition(kTrafficStart);
            car->gameObject()->SetActive(false);
            isTrafficRunning = false;
            return;
        }
        car->setLocalPosition(car->localPosition() + engine::Vector3{0, 0, kTrafficSpeed * dt});
    } else if (!trafficSpawned.empty() && engine::Random::Range(0, 1000) == 7) {
        // One idle step in a thousand gets here on average, about every 17 seconds at 60 steps a
        // second. The upper bound is exclusive, so the size itself is never drawn as an index.
        selectedTraffic = trafficSpawned[engine::Random::Range(0, static_cast<int>(trafficSpawned.size()))];
        if (engine::Transform* car = selectedTraffic.get()) {
            car->gameObject()->SetActive(true);
            isTrafficRunning = true;
        }
    }
}

void MoveRoad::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("roadSpeed", roadSpeed);
    v("mountainSpeed", mountainSpeed);
    v("treeSpeed", treeSpeed);
    v("roads", roads);
    v("mountains", mountains);
    v("trees", trees);
    v("traffic", traffic);
    v("w", w);
}

LH_REGISTER_COMPONENT(MoveRoad, t) {}

}  // namespace game
