#pragma once
// The road services round the cockpit: the station prompt and the dashboard messages, the
// rescue menu, city spawn points and a small route; the channel's videos play through the
// bridge to the desktop host, as on a phone.
#include "engine/app/application.h"
#include "engine/physics/collider.h"
#include "packages/ads/video_overlay.h"
#include "packages/hostbridge/host_bridge.h"
#include "game/services/repair_and_gas.h"
#include "game/services/rescue_truck.h"
#include "packages/spline/spline.h"
#include "tests/game/cockpit/cockpit_fixture.h"

namespace services_test {

using namespace cockpit_test;
using game::RepairAndGas;
using game::RescueTruck;

class ServicesTest : public CockpitTest {
protected:
    GameObject* rescueMenu = nullptr;
    RescueTruck* rescue = nullptr;
    Collider* truckSensor = nullptr;

    void SetUp() override {
        Application::setPlatform(RuntimePlatform::Android);  // the desktop host answers the bridge
        build();
        GameObject* dash = at("DashBoard");
        for (const char* gauge : {"Fuel", "TruckDamage"}) {
            GameObject* message = lamp(dash->transform()->Find(gauge)->gameObject(), "Message");
            widget<Text>(child(message, "Image"), "Text");
        }
        buildRescueMenu();
        GameObject* sensor = child(truckObject, "PlayerTraffic");
        sensor->setTag("PlayerTraffic");
        auto* box = sensor->AddComponent<BoxCollider>();
        box->isTrigger = true;
        truckSensor = box;
        Prefs::Money = 1000.0f;
        steps(1);
    }
    static bool videoShowing() { return ads::VideoOverlay::Get().visible(); }
    // The channel's video on screen runs to its end (real time, the game clock may be
    // stopped), the host's report arrives, and the player closes it.
    void watchVideo() {
        auto& video = ads::VideoOverlay::Get();
        ASSERT_TRUE(video.visible()) << "no video was started";
        for (int i = 0; i < 60 * 10 && !video.watched(); ++i) step(1, 1.0f / 60);
        step(1, 1.0f / 60);
        video.Close();
    }

    void buildRescueMenu() {
        rescueMenu = child(ui, "RescueMenu");
        GameObject* window = child(rescueMenu, "Window");
        widget<Text>(window, "Text");
        widget<Text>(widget<Button>(window, "Yes")->gameObject(), "Text");
        widget<Text>(widget<Button>(window, "Video")->gameObject(), "Text");
        rescue = rescueMenu->AddComponent<RescueTruck>();
        rescueMenu->SetActive(false);
    }

    RepairAndGas* station(const std::string& type, float price, Vector3 at = {0, 0, 0}) {
        GameObject* g = GameObject::Create(type + "Station");
        g->transform()->setPosition(at);
        auto* s = g->AddComponent<RepairAndGas>();
        s->Type = type;
        s->price = price;
        return s;
    }

    Text* text(const std::string& path) const { return at(path)->GetComponent<Text>(); }
    Button* button(const std::string& path) const { return at(path)->GetComponent<Button>(); }

    // Cities with their spawn points under "Areas/SpawnPoints".
    void city(const std::string& name, Vector3 trailerSpawn, Vector3 truckSpawn, float yaw = 0) {
        GameObject* areas = engine::Scene::Find("Areas");
        if (!areas) areas = GameObject::Create("Areas");
        Transform* spawnsT = areas->transform()->Find("SpawnPoints");
        GameObject* spawns = spawnsT ? spawnsT->gameObject() : child(areas, "SpawnPoints");
        GameObject* c = child(spawns, name);
        child(c, "TrailerSpawn", trailerSpawn);
        child(c, "TruckSpawn", truckSpawn)->transform()->setRotation(Quaternion::Euler(0, yaw, 0));
    }

    // The route object as route guidance lays it: at (0, −2, 0) turned 180° about x, so a
    // control point's world position is (x, −2 − y, −z).
    GameObject* route() {
        GameObject* r = engine::Scene::Find("NavigationPath");
        if (r) return r;
        r = GameObject::Create("NavigationPath");
        r->transform()->SetPositionAndRotation({0, -2, 0}, Quaternion::Euler(180, 0, 0));
        return r;
    }
    // A piece whose spline runs from `from` to `to` (world, on the road) in `points` steps,
    // its control points 3 m above where a truck's root rides (0.8 m over the road).
    GameObject* piece(const std::string& name, Vector3 from, Vector3 to, int points = 5) {
        GameObject* p = child(route(), name);
        p->AddComponent<spline::Spline>();
        for (int i = 0; i < points; ++i) {
            Vector3 w = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(points - 1)) + Vector3(0, 3.8f, 0);
            GameObject* cp = GameObject::Create("Point" + std::to_string(i));
            cp->transform()->SetParent(p->transform(), false);
            cp->transform()->setPosition(w);
        }
        return p;
    }
};

}  // namespace services_test
