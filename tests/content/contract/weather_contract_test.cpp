// The weather's part of the driving scene: the controller, the rain with its lightning, the
// sky's bolts and the wiper assembly of every truck model, and a shower on the real content.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/cockpit/player_truck.h"
#include "engine/physics/rigidbody.h"
#include "game/weather/ligtning.h"
#include "game/world/tunnel_enter_exit.h"
#include "packages/vehicle/car_controller.h"
#include "game/weather/weather_ts.h"
#include "game/weather/wiper_anim.h"
#include "packages/rain/rain_controller.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Checks the weather's content first at rest and then running. The wiper test reads the truck
// models straight from the resources and needs no scene; the other two load Main and take two
// steps before looking anything up. One of them lets the weather controller start a shower by
// itself, the other switches the rain on by hand and moves the truck through a tunnel. In both,
// values are set first and the effect is read only after more steps.
class WeatherContent : public testing_support::EngineTest {
protected:
    static GameObject* at(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene(path); }
};

TEST_F(WeatherContent, EveryTruckModelHasItsWiperAssembly) {
    for (const char* model : {"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"}) {
        SCOPED_TRACE(model);
        // The cast gives null for a missing resource and for one of another type, so the check
        // below covers both.
        auto* truck = dynamic_cast<GameObject*>(Resources::Load(std::string("Truck/") + model));
        ASSERT_NE(truck, nullptr);
        Transform* wiper = truck->transform()->Find("Chassis/Head/Interior/Wiper");
        ASSERT_NE(wiper, nullptr);
        for (const char* drops : {"Rain", "Rain2"}) {
            ASSERT_NE(wiper->Find(drops), nullptr) << drops;
            EXPECT_FALSE(wiper->Find(drops)->gameObject()->activeSelf()) << "dry at the start";
        }
        ASSERT_NE(wiper->Find("Rain")->gameObject()->GetComponent<Renderer>(), nullptr);
        for (const char* blade : {"Wiper1", "Wiper2"}) {
            // The blade is looked up before gameObject() is called on it, so a missing one fails
            // by name below instead of crashing.
            GameObject* b = wiper->Find(blade) ? wiper->Find(blade)->gameObject() : nullptr;
            ASSERT_NE(b, nullptr) << blade;
            EXPECT_FALSE(b->activeSelf()) << "at rest until switched on";
            EXPECT_NE(b->GetComponent<game::WiperAnim>(), nullptr);
            auto* sweep = b->GetComponent<Animation>();
            ASSERT_NE(sweep, nullptr);
            ASSERT_TRUE(sweep->clip);
            bool parks = false;
            // The comparison binds tighter than |=, so parks turns true at the first event calling
            // EndFrame and stays true whatever follows.
            for (const auto& e : sweep->clip->events) parks |= e.functionName == "EndFrame";
            EXPECT_TRUE(parks) << "the sweep ends with the parking event";
        }
    }
}

TEST_F(WeatherContent, TheDrivingSceneRainsWithLightningAndWipersOnTheRealContent) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step(2);
    auto* weather = at("Assets/Weather")->GetComponent<game::WeatherTs>();
    ASSERT_NE(weather, nullptr);
    ASSERT_NE(weather->GetComponent<AudioSource>(), nullptr) << "the wiper sound";
    EXPECT_FALSE(weather->RoadMaterials.empty());
    GameObject* rainObject = at("Assets/Rain");
    ASSERT_NE(rainObject, nullptr);
    EXPECT_FALSE(rainObject->activeSelf());
    // Compares addresses: the controller must drive this scene's own rain, not merely some rain
    // controller.
    EXPECT_EQ(weather->rainParticle.get(), rainObject->GetComponent<rain::RainController>());
    auto* lightning = at("Assets/Rain/Ligtning")->GetComponent<game::Ligtning>();
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(weather->ligtning.get(), lightning);
    EXPECT_EQ(lightning->strikeSound.size(), 2u);
    EXPECT_EQ(at("Assets/Rain/Ligtning")->GetComponent<Light>()->type, LightType::Point);
    for (const char* bolt : {"Assets/Sky Dome/Lightning/1", "Assets/Sky Dome/Lightning/2"}) EXPECT_NE(at(bolt), nullptr) << bolt;

    ASSERT_NE(game::PlayerTruck(), nullptr);
    ASSERT_TRUE(weather->wipers);
    // The wipers must belong to the truck being driven, since every truck model has an assembly of
    // its own.
    EXPECT_TRUE(weather->wipers->transform()->IsChildOf(game::PlayerTruck()->transform()));
    EXPECT_TRUE(weather->anim && weather->anim1 && weather->anmtr1 && weather->anmtr2 && weather->rainDrops);

    // A shower at once, wipers on slow.
    weather->rainMinute = 0;
    // Set before stepping, so the wipers are already switched on when the rain begins and the
    // blade is expected to be active after the first 70 steps.
    weather->wiperSpeed = 1;
    step(70);
    EXPECT_TRUE(weather->startRain);
    EXPECT_TRUE(rainObject->activeSelf());
    // The lightning sits below the rain object, so it can be active in the hierarchy only once the
    // rain itself has been switched on.
    EXPECT_TRUE(lightning->gameObject()->activeInHierarchy());
    EXPECT_TRUE(weather->anim->gameObject()->activeSelf());
    // The rain's strength is read only after 670 steps in all, well after the check that it has
    // started.
    step(600);
    EXPECT_GT(weather->currentIntensity, 0.3f);
    EXPECT_GT(rainObject->GetComponent<rain::RainController>()->emissionRate(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(WeatherContent, ATunnelOnTheMapKeepsTheRainOffTheTruck) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step(2);
    GameObject* inside = nullptr;
    // Keeps the first tunnel found and ignores the later ones; it stays null if the map has none.
    for (auto* t : Scene::FindObjectsOfType<game::TunnelEnterExit>()) inside = inside ? inside : t->gameObject();
    ASSERT_NE(inside, nullptr) << "the long roads have tunnels";
    auto* rain = at("Assets/Rain")->GetComponent<rain::RainController>();
    // The rain object is inactive in the loaded scene, so it must be switched on before its
    // intensity can have a visible effect.
    at("Assets/Rain")->SetActive(true);
    rain->setIntensity(1);
    vehicle::CarController* truck = game::PlayerTruck();
    ASSERT_NE(truck, nullptr);
    auto* body = truck->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body is not moved by gravity or contacts, so the truck stays exactly where the
    // test puts it during the steps.
    body->isKinematic = true;
    Transform* t = truck->transform();
    t->setPosition(inside->transform()->position() + Vector3{0, 1, 0});
    t->setRotation(inside->transform()->rotation());
    // The move alone changes nothing yet; the steps give physics and scripts time to notice where
    // the truck now is.
    step(4);
    EXPECT_FALSE(rain->isRaining()) << "dry inside";
    // Goes 200 m along the tunnel object's own forward axis, whichever way it faces. For one at
    // the origin facing +z, the truck moves from (0, 1, 0) to (0, 1, 200).
    t->setPosition(inside->transform()->position() + inside->transform()->forward() * 200 + Vector3{0, 1, 0});
    step(4);
    EXPECT_TRUE(rain->isRaining()) << "wet again past the far portal";
}

}  // namespace
