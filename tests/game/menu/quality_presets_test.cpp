// The graphics presets on the driving scene: quality level and the shaders of the player's
// truck and trailer, the traffic and the roads, all on shared materials.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "game/menu/setting_menu_buttons.h"
#include "game/persistence/prefs.h"
#include "packages/traffic/traffic_car.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;
using game::SettingMenuButtons;

// Builds a small driving scene, applies a preset by its button name and reads the result back from
// the materials, the quality level and the stored preference. Painted parts start on Unlit/Color
// with a material of their own, so a part that a preset did not reach still shows that shader. The
// builders leave the material pointers in the fixture's fields, and a test has to build its scene
// before it applies a preset. Leaving the player's truck out shows which presets depend on it.
class QualityPresets : public testing_support::EngineTest {
protected:
    // The material is handed to Resources::keep, so the plain pointers held by the renderers and
    // the fixture stay usable after this function returns.
    static Material* material(const char* shader = "Unlit/Color") {
        auto m = std::make_unique<Material>(Shader::Find(shader));
        return static_cast<Material*>(Resources::keep(std::move(m)));
    }
    // Returns the new material itself, so a test can check the shader later without finding the
    // object and its renderer again.
    static Material* painted(GameObject* g) {
        auto* r = g->AddComponent<MeshRenderer>();
        Material* m = material();
        r->sharedMaterials.emplace_back(m);
        return m;
    }
    // A material without a shader yields "(none)", which gives a readable failure; the material
    // pointer itself must not be null.
    static std::string shaderOf(const Material* m) { return m->shader() ? m->shader()->name() : "(none)"; }

    void buildTruck() {
        GameObject* truck = GameObject::Create("Renault");
        truck->AddComponent<vehicle::CarController>();
        GameObject* chassis = child(truck, "Chassis");
        body = painted(child(chassis, "Body"));
        GameObject* headObject = child(chassis, "Head");
        head = painted(headObject);
        headGlass = material();
        // A second material on the same renderer: the checks on headGlass show that a preset goes
        // past the first slot.
        headObject->GetComponent<Renderer>()->sharedMaterials.emplace_back(headGlass);
    }
    // The two trailer pointers stay null for a vehicle built without a trailer, so they must not
    // be passed to shaderOf then.
    struct TrafficVehicle {
        Material *chassis = nullptr, *trailerChassis = nullptr, *trailerPart = nullptr;
    };
    TrafficVehicle traffic(const std::string& name, bool isTruck, bool withTrailer) {
        TrafficVehicle v;
        GameObject* car = GameObject::Create(name);
        auto* t = car->AddComponent<traffic::TrafficCar>();
        t->isTruck = isTruck;
        v.chassis = painted(child(car, "Chassis"));
        if (withTrailer) {
            GameObject* trailer = child(car, "Trailer");
            GameObject* chassis = child(trailer, "Chassis");
            v.trailerChassis = painted(chassis);
            v.trailerPart = painted(child(chassis, "Tank"));
            // The flag and the reference are set together, after the trailer's parts exist.
            t->hasTrailer = true;
            t->trailer = trailer;
        }
        return v;
    }
    void buildTrailer() {
        GameObject* trailer = GameObject::Create("CurtainSide(Clone)");
        // This trailer stands at the top level, apart from any vehicle, and carries a tag, unlike
        // the traffic trailers, which hang under their car and are linked through its component.
        trailer->setTag("Trailer");
        GameObject* bodyObject = child(child(trailer, "Chassis"), "Body");
        trailerBody = painted(bodyObject);
        trailerPart = painted(child(bodyObject, "Curtain"));
        child(bodyObject, "Lamp");  // a part without a renderer
    }
    void buildAll() {
        buildTruck();
        car = traffic("Car", false, false);
        truck = traffic("TrafficTruck", true, true);
        buildTrailer();
    }

    // Not owned here, and null until the matching builder has run; a test that skips buildTruck
    // must not read body, head or headGlass.
    Material *body = nullptr, *head = nullptr, *headGlass = nullptr, *trailerBody = nullptr, *trailerPart = nullptr;
    TrafficVehicle car, truck;
};

TEST_F(QualityPresets, LowKeepsTrafficTrucksStandardAndDimsEverythingElse) {
    buildAll();
    SettingMenuButtons::SetQuality("QualityLow");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    for (Material* m : {body, head, headGlass}) {
        EXPECT_EQ(shaderOf(m), "Standard (Specular setup)");
        // The keyword and the number describe the same switch and have to agree: keyword on with 0
        // means no highlights, keyword off with 1 means highlights.
        EXPECT_TRUE(m->IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
        EXPECT_EQ(m->GetFloat("_SpecularHighlights"), 0);
    }
    // Low uses three different shaders outside the player's truck: Standard for the chassis of a
    // traffic truck, Legacy Shaders/Diffuse for cars and traffic trailers, and Mobile/Diffuse for
    // the tagged trailer.
    EXPECT_EQ(shaderOf(truck.chassis), "Standard");
    EXPECT_EQ(shaderOf(car.chassis), "Legacy Shaders/Diffuse");
    EXPECT_EQ(shaderOf(truck.trailerChassis), "Legacy Shaders/Diffuse");
    EXPECT_EQ(shaderOf(truck.trailerPart), "Legacy Shaders/Diffuse");
    EXPECT_EQ(shaderOf(trailerBody), "Mobile/Diffuse");
    EXPECT_EQ(shaderOf(trailerPart), "Mobile/Diffuse");
    EXPECT_EQ(Prefs::Quality.get(), "Low");
}

TEST_F(QualityPresets, MediumAndHighShowEverythingInFull) {
    buildAll();
    for (auto [preset, level, stored] : {std::tuple{"QualityMedium", 3, "Medium"}, std::tuple{"QualityHigh", 6, "High"}}) {
        // Low goes first in each round so that the preset has something to undo. Without it the
        // High round would pass on what Medium had left behind.
        SettingMenuButtons::SetQuality("QualityLow");
        SettingMenuButtons::SetQuality(preset);
        SCOPED_TRACE(preset);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        for (Material* m : {body, head}) {
            EXPECT_EQ(shaderOf(m), "Standard (Specular setup)");
            EXPECT_FALSE(m->IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
            EXPECT_EQ(m->GetFloat("_SpecularHighlights"), 1);
        }
        for (Material* m : {car.chassis, truck.chassis, truck.trailerChassis, truck.trailerPart, trailerBody, trailerPart})
            EXPECT_EQ(shaderOf(m), "Standard");
        // The stored name is the button's name without its "Quality" prefix: "QualityMedium" is
        // stored as "Medium".
        EXPECT_EQ(Prefs::Quality.get(), stored);
    }
}

TEST_F(QualityPresets, HighWithoutThePlayersTruckChangesNothing) {
    // A car and a trailer are present, so their unchanged Unlit/Color shows that High stops before
    // dressing anything, not that there was nothing to dress.
    car = traffic("Car", false, false);
    buildTrailer();
    Prefs::Quality = "Low";
    // Read beforehand, so the test does not depend on the level it happens to start with.
    const int level = QualitySettings::GetQualityLevel();
    SettingMenuButtons::SetQuality("QualityHigh");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    EXPECT_EQ(shaderOf(car.chassis), "Unlit/Color");
    EXPECT_EQ(shaderOf(trailerBody), "Unlit/Color");
    EXPECT_EQ(Prefs::Quality.get(), "Low") << "not even the stored preset";
}

TEST_F(QualityPresets, LowWithoutThePlayersTruckStillDressesTheRest) {
    // The same scene without a truck that makes High give up: Low carries on, dresses the car and
    // stores its name.
    car = traffic("Car", false, false);
    SettingMenuButtons::SetQuality("QualityLow");
    EXPECT_EQ(shaderOf(car.chassis), "Legacy Shaders/Diffuse");
    EXPECT_EQ(Prefs::Quality.get(), "Low");
}

TEST_F(QualityPresets, AnyOtherNameDoesNothing) {
    buildAll();
    Prefs::Quality = "Medium";
    const int level = QualitySettings::GetQualityLevel();
    // Near misses of the real names: the prefix missing, the case wrong, empty, and an unknown
    // preset. The match is on the whole name and its case.
    for (const char* name : {"Low", "qualitylow", "", "QualityUltra"}) SettingMenuButtons::SetQuality(name);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    EXPECT_EQ(shaderOf(body), "Unlit/Color");
    EXPECT_EQ(Prefs::Quality.get(), "Medium");
}

}  // namespace
