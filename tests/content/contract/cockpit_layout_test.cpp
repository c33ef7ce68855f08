// The cockpit laid out on a phone's screen: with the wheel or the steering keys, either
// gearbox and every key that can appear shown at once, no two keys share a spot and all of
// them are on the screen; the start-up view hides the driving controls and the instrument
// cluster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/steering_wheel.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

struct Target {
    std::string path;
    Rect box;
};

class CockpitLayout : public testing_support::EngineTest {
protected:
    // The driving scene on a phone whose player chose this control scheme.
    void load(int scheme) {
        Application::setPlatform(RuntimePlatform::Android);
        game::Prefs::Controller = scheme;
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step();
    }

    static GameObject* ui(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene("UI/" + path); }
    static Rect box(GameObject* g) { return static_cast<RectTransform*>(g->transform())->screenRect(); }

    void startEngine() {
        ui("StartEngine")->GetComponent<Button>()->Press();
        step(60 * 4);  // the dashboard and the controls are back
    }

    // Everything the player can press on the cockpit, except the camera's drag area that
    // lies under the middle of the screen.
    static std::vector<Target> keys() {
        std::vector<Target> out;
        for (const char* root : {"DashBoard", "Controls", "OtherButtons", "Pause"}) {
            GameObject* g = ui(root);
            if (!g || !g->activeInHierarchy()) continue;
            std::vector<Transform*> todo{g->transform()};
            while (!todo.empty()) {
                Transform* t = todo.back();
                todo.pop_back();
                GameObject* o = t->gameObject();
                if (!o->activeInHierarchy() || o->name() == "OrbitArea") continue;
                if (o->GetComponent<Button>() || o->GetComponent<vehicle::PressArea>() ||
                    o->GetComponent<vehicle::SteeringWheel>())
                    out.push_back({o->name() + " under " + t->parent()->gameObject()->name(), box(o)});
                for (Transform* c : t->children()) todo.push_back(c);
            }
        }
        return out;
    }

    static bool within(Rect inner, Rect outer) {
        const float slack = 0.5f;
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
               inner.yMax() <= outer.yMax() + slack;
    }

    static void expectApart(const std::vector<Target>& targets, const std::string& layout) {
        SCOPED_TRACE(layout);
        const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        for (size_t i = 0; i < targets.size(); ++i) {
            const Rect& a = targets[i].box;
            EXPECT_TRUE(within(a, screen)) << targets[i].path << " leaves the screen";
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Rect& b = targets[j].box;
                bool overlap = a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
                EXPECT_FALSE(overlap) << targets[i].path << " and " << targets[j].path << " overlap";
            }
        }
    }
};

TEST_F(CockpitLayout, NoTwoKeysShareASpotWithTheWheelOrTheSteeringKeysInEitherGearbox) {
    for (int scheme : {2, 0}) {
        Runtime fresh;
        load(scheme);
        startEngine();
        // The keys that come and go, all shown at once: breakdown offers, the hitch key and
        // the unfolded extra buttons.
        for (const char* shown : {"DashBoard/Fuel/FuelRunOut", "DashBoard/TruckDamage/Wreck", "Controls/ConnectTrailer",
                                  "OtherButtons/Wiper", "OtherButtons/Hazard", "OtherButtons/StartEngine"})
            ui(shown)->SetActive(true);
        for (bool manual : {false, true}) {
            ui("Controls/Gear")->SetActive(!manual);
            ui("Controls/ManualGear")->SetActive(manual);
            expectApart(keys(), "scheme " + std::to_string(scheme) + (manual ? ", manual gearbox" : ", D/R selector"));
        }
    }
}

TEST_F(CockpitLayout, TheStartUpViewHidesTheControlsAndTheStartButtonCoversTheCluster) {
    load(2);
    for (Graphic* g : ui("Controls")->GetComponentsInChildren<Graphic>()) {
        if (g->color.a <= 0) continue;  // the camera's drag area and the pedals' touch areas
        Rect r = box(g->gameObject());
        EXPECT_LE(r.yMax(), 0) << g->gameObject()->name() << " shows above the start button's view";
    }
    Rect start = box(ui("StartEngine")), cluster = box(ui("DashBoard/Cluster"));
    EXPECT_TRUE(within(cluster, start));
    startEngine();
    EXPECT_GT(box(ui("Controls/Gas")).y, 0) << "the pedals are back on the screen";
}

}  // namespace
