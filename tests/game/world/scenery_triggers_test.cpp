// Tunnels keep the rain off the truck, and ground pieces near the truck wear their detail.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/world/splat_change.h"
#include "game/world/tunnel_enter_exit.h"
#include "packages/rain/rain_controller.h"
#include "tests/game/world/player_truck_fixture.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Puts a truck of known size next to tunnels and ground pieces and checks what its colliders set
// off. The positions are chosen from the boxes' extents, so changing a size here or in the truck
// shifts which of them overlap.
class SceneryTriggers : public world_test::PlayerTruckTest {
protected:
    // Resources takes ownership and the test keeps a plain pointer, so the material outlives the
    // renderers and components that refer to it.
    static Material* material() { return static_cast<Material*>(Resources::keep(std::make_unique<Material>())); }

    // A kinematic truck of a cab and a chassis, both the player's, 6 m long in all.
    GameObject* truck(Vector3 at) { return PlayerTruckTest::truck(at, -1.5f); }
};

TEST_F(SceneryTriggers, ATunnelStopsTheRainUntilTheWholeTruckHasLeftIt) {
    GameObject* assets = GameObject::Create("Assets");
    auto* rain = child(assets, "Rain")->AddComponent<rain::RainController>();
    rain->setIntensity(0.8f);
    GameObject* tunnel = GameObject::Create("Tunnel");
    tunnel->transform()->setPosition({0, 2, 50});
    auto* volume = tunnel->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {12, 8, 40};  // z 30..70
    tunnel->AddComponent<game::TunnelEnterExit>();
    // Stands inside the tunnel from the start without the player's tag, so the rain must not react
    // to it.
    GameObject* traffic = GameObject::Create("Car");
    traffic->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
    traffic->transform()->setPosition({0, 1, 50});

    GameObject* t = truck({0, 0, 0});
    step(3);
    ASSERT_TRUE(rain->isRaining()) << "traffic in the tunnel changes nothing";
    struct Leg {
        float z;
        bool raining;
        const char* where;
    };
    // Around the root the chassis covers z -3 to 0 and the cab 0.5 to 3.5. At 29 the cab reaches
    // 32.5, past the entrance at 30. At 72 the cab starts at 72.5, but the chassis still covers 69
    // to 72 and so touches the tunnel, which ends at 70. At 80 the tail is at 77 and all is out.
    for (Leg leg : {Leg{29, false, "the cab's nose is in"}, Leg{50, false, "inside"}, Leg{33, false, "reversing, the cab still in"},
                    Leg{50, false, "inside again"}, Leg{72, false, "the cab out, the chassis still in"},
                    Leg{80, true, "out at the far end"}}) {
        driveTo(t, {0, 0, leg.z});
        EXPECT_EQ(rain->isRaining(), leg.raining) << leg.where;
        if (leg.z == 50) {
            // A shower that ends and starts again inside keeps the tunnel dry.
            rain->gameObject()->SetActive(false);
            rain->gameObject()->SetActive(true);
            EXPECT_FALSE(rain->isRaining());
        }
    }
    // The tunnel silences the rain without touching its strength, so the shower comes back as
    // strong as it was.
    EXPECT_FLOAT_EQ(rain->intensity(), 0.8f) << "the weather's strength is kept";
}

// Two switches decide whether it rains: the weather turns the object on and off, the tunnel the
// component. Leaving therefore enables the component even in a dry spell, and no rain falls
// because the object stays off.
TEST_F(SceneryTriggers, LeavingATunnelSwitchesTheRainOnWhateverTheWeather) {
    GameObject* assets = GameObject::Create("Assets");
    GameObject* rainObject = child(assets, "Rain");
    auto* rain = rainObject->AddComponent<rain::RainController>();
    rainObject->SetActive(false);  // a dry spell
    // Has no collider, since the handlers are called directly below and no physics step is needed.
    auto* tunnel = GameObject::Create("Tunnel")->AddComponent<game::TunnelEnterExit>();
    GameObject* t = truck({0, 0, 0});
    auto* cab = t->transform()->Find("Head")->gameObject()->GetComponent<Collider>();
    tunnel->OnTriggerEnter(cab);
    EXPECT_FALSE(rain->enabled());
    tunnel->OnTriggerExit(cab);
    EXPECT_TRUE(rain->enabled());
    EXPECT_FALSE(rainObject->activeSelf()) << "still dry";
}

TEST_F(SceneryTriggers, GroundPiecesNearTheTruckWearTheirDetail) {
    Material* grass = material();
    Material* detail = material();
    Material* detail2 = material();
    struct Piece {
        GameObject* object;
        MeshRenderer* renderer;
    };
    // Every piece starts with plain grass in both of its material slots. The detail materials go
    // in slot by slot, which is why two different ones are used.
    auto piece = [&](const char* name, float z, int layer, bool detailed) {
        GameObject* g = GameObject::Create(name);
        g->setLayer(layer);
        g->transform()->setPosition({0, -0.5f, z});
        g->AddComponent<BoxCollider>()->size = {20, 1, 20};
        auto* r = g->AddComponent<MeshRenderer>();
        r->sharedMaterials = {grass, grass};
        if (detailed) g->AddComponent<game::SplatChange>()->materials = {detail, detail2};
        return Piece{g, r};
    };
    Piece near = piece("Near", 0, game::CheckSplat::GroundLayer, true);
    Piece far = piece("Far", 100, game::CheckSplat::GroundLayer, true);
    // Lies within reach and has detail to show, so its layer alone keeps it plain.
    Piece plain = piece("Plain", 0, 0, true);
    // On the ground layer but without detail materials. The truck reaches it at z = 100, and that
    // must not raise an error.
    Piece bare = piece("Bare", 100, game::CheckSplat::GroundLayer, false);
    (void)bare;

    GameObject* t = truck({0, 0, 0});
    // The volume hangs on the truck and moves along with it, reaching 15 m ahead and behind. At z
    // = 0 it overlaps Near, which covers -10 to 10; at z = 100 it covers 85 to 115 and meets Far
    // instead.
    GameObject* volume = child(t, "Splat");
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {30, 4, 30};
    // This is the material a piece gets back in its slots once the volume has left it.
    volume->AddComponent<game::CheckSplat>()->grass = grass;
    step(3);
    EXPECT_EQ(near.renderer->sharedMaterials[0].get(), detail);
    EXPECT_EQ(near.renderer->sharedMaterials[1].get(), detail2);
    EXPECT_EQ(far.renderer->sharedMaterials[0].get(), grass);
    EXPECT_EQ(plain.renderer->sharedMaterials[0].get(), grass) << "not on the ground layer";

    driveTo(t, {0, 0, 100});
    EXPECT_EQ(far.renderer->sharedMaterials[0].get(), detail);
    for (auto& m : near.renderer->sharedMaterials) EXPECT_EQ(m.get(), grass) << "plain grass once left behind";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
