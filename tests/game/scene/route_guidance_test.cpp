// Route guidance on a small fixture route: four pieces along the x axis from Berlin
// (x 0) to Leipzig (x 1600), 1600 m for a 160 km job, so every 10 m driven is a kilometre.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "tests/support/content_folder.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Init;
using game::Prefs;

// A piece's control points at world height 3 along x, written in the route object's frame
// (Euler 180, 0, 0 at (0, -2, 0): world (x, y, z) is local (x, -2 - y, -z)).
std::string piece(const std::string& name, std::initializer_list<float> xs, const std::string& extra = "") {
    std::string points;
    int i = 0;
    for (float x : xs) {
        if (!points.empty()) points += ",";
        points += R"({"name": "P)" + std::to_string(i++) + R"(", "transform": {"position": [)" + std::to_string(x) +
                  ", -5, 0]}}";
    }
    return R"({"name": ")" + name + R"(", "components": [{"Spline": {}})" + extra + "], \"children\": [" + points +
           "]}";
}
std::string serving(const char* from, const char* to, bool straight = true) {
    return std::string(R"(, {"NavigationPath": {"IsArrowsStraight": )") + (straight ? "true" : "false") +
           R"(, "NavigateTo": [{"From": )" + from + R"(, "To": [)" + to + "]}]}}";
}
// City numbers as the save keeps them: Berlin 0, Bremen 1, Leipzig 2.

class RouteGuidance : public testing_support::EngineTest {
protected:
    RouteGuidance() {
        write("resources/Truck/Renault.json", R"({"components": [{"CarController": {}}], "children": [
          {"name": "Chassis", "children": [
            {"name": "Body", "components": [{"MeshRenderer": {"materials": [{"Material": {"shader": "Standard"}}]}}]},
            {"name": "Head", "components": [{"MeshRenderer": {"materials": [{"Material": {"shader": "Standard"}}]}}],
             "children": [{"name": "Upgrade", "children": [{"name": "Top"}]}]},
            {"name": "Upgrade", "children": [{"name": "Middle"}, {"name": "Bottom"}]}]}]})");
        write("resources/ParkSpot.json", R"({"children": [{"name": "Bay"}]})");
        write("resources/Navigation.json",
              R"({"children": [
                {"name": "City", "children": [)" +
                  piece("BerlinExit", {0, 100, 200}) + "," + piece("LeipzigEnter", {1600, 1500, 1400}) + "," +
                  piece("BremenEnter", {0, -100}) + R"(]},
                {"name": "Roads", "children": [)" +
                  piece("Road1", {200, 600, 1000}, serving("0", "2")) + "," +
                  piece("Road2", {1400, 1200, 1000}, serving("0", "2", false)) + "," +
                  piece("Road3", {0, -500}, serving("0", "1")) + R"(]},
                {"name": "Junction", "children": [)" +
                  piece("Sign-Post", {1000, 1010}, serving("0", "1, 2")) + "]}]}");
    }
    void write(const std::string& file, const std::string& text) { content.write(file, text); }

    void SetUp() override {
        Prefs::FirstRun = false;
        Prefs::Job::From = std::string("Berlin");
        Prefs::Job::To = std::string("Leipzig");
        Prefs::Job::Km = 160;
        GameObject::Create("Truck");
        GameObject* ui = GameObject::Create("UI");
        GameObject* dashboard = child(ui, "DashBoard");
        kmLeft = child(child(child(dashboard, "Nav"), "Text"), "KmLeft")->AddComponent<Text>();
        ring = child(dashboard, "NavPercentage")->AddComponent<Image>();
        ring->gameObject()->SetActive(false);
        GameObject* areas = GameObject::Create("Areas");
        GameObject* leipzig = child(child(areas, "DeliverAreas"), "Leipzig");
        leipzig->transform()->setPosition({1500, 0, 40});
        GameObject* point = child(leipzig, "ParkPoint");
        point->transform()->setLocalPosition({5, 0, 10});
        point->transform()->setLocalEulerAngles({0, 90, 0});
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        init = camera->AddComponent<Init>();
        step(1);
        ASSERT_TRUE(init->truck);
        Prefs::Job::JobID = 1;  // taken after the scene started: no trailer to restore
        for (const auto& e : Debug::captured())
            if (e.level >= LogLevel::Error) ADD_FAILURE() << e.text;
    }
    void driveTo(float x, float z = 0) { init->truck->transform()->setPosition({x, 0.8f, z}); }
    // Lays the route hidden, as taking the job does, then hitches and lets the first reading
    // come (1 s + 3 s).
    void hitchAndRead() {
        init->SetNavigation(true, false);
        init->SetNavigation(false, true);
        seconds(4.1f);
    }
    void seconds(float s) { step(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    std::string text() const { return kmLeft->text; }

    testing_support::TempContentFolder content{"route"};
    Init* init = nullptr;
    Text* kmLeft = nullptr;
    Image* ring = nullptr;
};

TEST_F(RouteGuidance, TheTripsPiecesAreLaidHiddenInTheRouteFrameWithTheBayAtTheDestination) {
    init->SetNavigation(true, false);
    ASSERT_TRUE(init->_navPath);
    GameObject* route = init->_navPath.get();
    EXPECT_EQ(route->name(), "NavigationPath");
    EXPECT_FALSE(route->activeSelf());
    std::vector<std::string> names;
    for (Transform* t : route->transform()->children()) names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"BerlinExit(Clone)", "LeipzigEnter(Clone)", "Road1(Clone)",
                                               "Road2(Clone)", "Sign-Post(Clone)"}));
    // Control points 3 m above the road, at the x they were written with.
    const Vector3 p = route->transform()->Find("Road1(Clone)/P1")->position();
    EXPECT_NEAR(p.x, 600, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);

    Transform* bay = Scene::Find("Areas/DeliverAreas/Leipzig")->transform()->Find("ParkSpot(Clone)");
    ASSERT_NE(bay, nullptr);
    EXPECT_LT(Vector3::Distance(bay->position(), {1505, 0, 50}), 1e-3f);
    EXPECT_NEAR(bay->eulerAngles().y, 90, 0.01f);

    // Hidden means unmeasured.
    seconds(8);
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(ring->gameObject()->activeSelf());

    // Laying it again replaces route and bay.
    init->SetNavigation(true, false);
    step(1);
    EXPECT_EQ(Scene::Find("Areas/DeliverAreas/Leipzig")->transform()->childCount(), 2);  // ParkPoint and one bay
    EXPECT_EQ(errors(), 0);
}

TEST_F(RouteGuidance, TheFirstReadingComesFourSecondsAfterHitchingAndFollowsTheTruck) {
    driveTo(0);
    init->SetNavigation(true, false);
    init->SetNavigation(false, true);
    EXPECT_TRUE(init->_navPath->activeSelf());
    seconds(3.9f);
    EXPECT_EQ(text(), "");
    seconds(0.2f);
    EXPECT_EQ(text(), "160 KM");
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(init->_navPercTotalLength, 1600);  // the "-" junction piece is not measured

    driveTo(100);
    seconds(3);
    EXPECT_EQ(text(), "150 KM");
    EXPECT_NEAR(ring->fillAmount(), 0.0625f, 1e-3f);
    EXPECT_NEAR(init->_navYuzde, 6.25f, 0.05f);

    // Past the end of the exit: it is completed and the road is picked up at its start.
    driveTo(300);
    seconds(3);
    EXPECT_EQ(text(), "130 KM");
    ASSERT_EQ(init->navperc.size(), 2u);
    EXPECT_TRUE(init->navperc[0].Completed);
    EXPECT_FALSE(init->navperc[1].Completed);

    // Backing up: the completed exit keeps its full length, the road follows the truck.
    driveTo(100);
    seconds(3);
    EXPECT_EQ(text(), "140 KM");

    // The reversed road is measured from its far end (x 1000) and the way into the city
    // by its name.
    driveTo(900);
    seconds(3);
    driveTo(1100);
    seconds(3);
    driveTo(1500);
    seconds(3);
    EXPECT_NEAR(init->_navPercFinishedLength, 200 + 800 + 400 + 100, 2);
    EXPECT_EQ(text(), "10 KM");
    EXPECT_EQ(errors(), 0);
}

TEST_F(RouteGuidance, APiecePassedFarFromItsStartIsNeverTracked) {
    driveTo(0);
    hitchAndRead();
    // Straight onto the second road's middle, far from every reference point.
    for (float x : {1200.0f, 1250.0f, 1300.0f}) {
        driveTo(x);
        seconds(3);
        EXPECT_EQ(text(), "160 KM") << x;
    }
    EXPECT_TRUE(init->navperc.empty());
    // Beside the road's start but 120 m off it: still not picked up.
    driveTo(1000, 120);
    seconds(3);
    EXPECT_TRUE(init->navperc.empty());
}

TEST_F(RouteGuidance, AStoredProgressCountsItsCompletedPiecesInFullFromTheFirstReading) {
    struct Case {
        const char* stored;
        const char* firstText;
        int warnings;
    };
    const Case cases[] = {
        // The stored length counts even where the piece is now shorter (200).
        {"BerlinExit(Clone):True:250|Road1(Clone):True:800|", "55 KM", 0},
        {"BerlinExit(Clone):True:250,0|Road1(Clone):False:800|", "135 KM", 0},
        // A damaged record costs only its own piece; the measurement goes on.
        {"BerlinExit(Clone):True:200|Road1(Clone):True|Road2(Clone):True:400|", "100 KM", 1},
        // More driven than the route is long: the distance left goes below zero.
        {"BerlinExit(Clone):True:3000|", "-140 KM", 0},
    };
    for (const Case& c : cases) {
        Debug::clearCaptured();
        init->savedPercentage = c.stored;
        driveTo(-5000);  // before the route's start: nothing is picked up or advanced
        hitchAndRead();
        EXPECT_EQ(text(), c.firstText) << c.stored;
        EXPECT_EQ(Debug::count(LogLevel::Warning), c.warnings) << c.stored;
        EXPECT_EQ(init->savedPercentage, c.stored) << "the stored text is read, not consumed";
    }
}

TEST_F(RouteGuidance, TheSaveKeepsTheRecordsAndFinishingTheJobTearsTheRouteDown) {
    driveTo(0);
    hitchAndRead();
    driveTo(100);
    seconds(3);
    driveTo(300);
    seconds(3);
    init->SaveGame();
    EXPECT_EQ(Prefs::NavPercentage.get().substr(0, 23), "BerlinExit(Clone):True:");
    EXPECT_NE(Prefs::NavPercentage.get().find("|Road1(Clone):False:800"), std::string::npos);

    init->FinishJob();
    step(1);
    EXPECT_EQ(Scene::Find("NavigationPath"), nullptr);
    EXPECT_EQ(Prefs::NavPercentage.get(), "");
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    seconds(7);
    EXPECT_EQ(text(), "") << "no reading after the job ended";
    init->SaveGame();
    EXPECT_EQ(Prefs::NavPercentage.get(), "");
}

TEST_F(RouteGuidance, ACityWithoutItsWayInLaysNoRouteAndSaysSo) {
    Prefs::Job::To = std::string("Prague");
    init->SetNavigation(true, true);
    EXPECT_FALSE(init->_navPath);
    EXPECT_EQ(Scene::Find("NavigationPath"), nullptr);
    EXPECT_TRUE(Debug::contains("City/PragueEnter"));
    seconds(5);
    EXPECT_EQ(text(), "");
}

}  // namespace
