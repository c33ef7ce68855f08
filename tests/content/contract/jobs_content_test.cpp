// What the job loop finds in the content: city zones with their job slots, depots with
// their prompt, hitch sensors on every coupling, the garage catalogue, the job board's
// tree and row template, and the menu's route map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/garage/truck_list.h"
#include "game/jobs/connect_collider.h"
#include "game/jobs/job_list.h"
#include "game/jobs/open_job_list.h"
#include "game/jobs/set_city.h"
#include "game/persistence/custom.h"
#include "packages/spline/spline.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

// Checks the objects and references that the job code finds by path in the shipped Main scene:
// city zones, depots, couplings, the garage catalogue and the job board. Each test gets a freshly
// loaded scene from the constructor, looks objects up with at() from the scene root or under()
// from a known object, and reads their starting state without stepping the game. City and model
// names are joined into those paths, so a zone, its depot, its pin and its map lines must share
// one spelling. ASSERT guards a pointer or size that later lines rely on; EXPECT lets the rest of
// the checks run.
class JobContent : public testing_support::EngineTest {
protected:
    // The loader returns an error text, empty on success. GoogleTest's ASSERT macros cannot be
    // used in a constructor, so a failed load is recorded here but the test body still runs.
    JobContent() { EXPECT_EQ(testing_support::LoadContentScene("Main"), ""); }
    static GameObject* at(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene(path); }
    // Gives null both for a null root and for a path that isn't there, so a call can be nested
    // around at() and a single null check covers both lookups.
    static GameObject* under(GameObject* root, const std::string& path) {
        Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(JobContent, EveryCityZoneOffersJobsToOtherCitiesAndEveryDepotPrompts) {
    for (const auto& c : game::Custom::AllCities) {
        const std::string city(c.english);
        SCOPED_TRACE(city);
        auto* zone = at("Areas/Cities/" + city)->GetComponent<game::SetCity>();
        ASSERT_NE(zone, nullptr);
        EXPECT_GE(zone->jobs.size(), 4u);
        std::set<std::string> destinations;
        for (const auto& slot : zone->jobs) {
            // The slot holds a city key, so it is turned into a name first; the same name is then
            // compared with this city and searched for in the map lines.
            const std::string to = game::Custom::CityName(slot.City);
            EXPECT_FALSE(to.empty());
            EXPECT_NE(to, city);
            // Both bounds are inclusive: 100 and 1300 pass, 99 and 1301 fail.
            EXPECT_GE(slot.Km, 100);
            EXPECT_LE(slot.Km, 1300);
            destinations.insert(to);
            // The route map has the line the board previews for this job.
            bool line = false;
            // A line matches when its name contains both city names in either order, so a single
            // line with Berlin and Leipzig in its name serves the trips both ways.
            for (Transform* nav : at("Assets/MenuNavigation/Navs")->transform()->children()) {
                const std::string& n = nav->gameObject()->name();
                line = line || (n.find(city) != std::string::npos && n.find(to) != std::string::npos);
            }
            EXPECT_TRUE(line) << to;
        }
        // The set drops repeats, so five slots of which two lead to the same city leave four
        // destinations and fail here.
        EXPECT_EQ(destinations.size(), zone->jobs.size()) << "one slot per destination";
        // The city's name appears twice in the path; Berlin gives Cities/Berlin/BerlinRepair/Jobs.
        EXPECT_NE(under(at("Map"), "Cities/" + city + "/" + city + "Repair/Jobs")->GetComponent<game::OpenJobList>(), nullptr);
        GameObject* pin = at("Assets/MenuNavigation/Canvas/Pins/" + city);
        ASSERT_NE(pin, nullptr);
        EXPECT_NE(under(pin, "Image")->GetComponent<Image>(), nullptr);
        EXPECT_NE(under(pin, "To")->GetComponent<Image>(), nullptr);
        EXPECT_FALSE(under(pin, "To")->activeSelf());
    }
    for (Transform* nav : at("Assets/MenuNavigation/Navs")->transform()->children()) {
        EXPECT_FALSE(nav->gameObject()->activeSelf()) << nav->gameObject()->name();
        EXPECT_NE(nav->gameObject()->GetComponent<spline::Spline>(), nullptr);
        EXPECT_GE(nav->childCount(), 2);
    }
    EXPECT_NE(at("Assets/MenuNavigation/Tractor"), nullptr);
    auto* camera = at("Assets/MenuNavigation/MapCamera/NavCam/MenuNavCam")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->targetTexture);

    GameObject* prompt = at("UI/ShowJobList");
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_NE(under(prompt, "Bg/Yes")->GetComponent<Button>(), nullptr);
    EXPECT_TRUE(under(prompt, "Bg/Yes")->GetComponent<Button>()->onClick.persistentCalls.empty())
        << "the depot binds it; a call from content would survive its rebinding";
    EXPECT_EQ(errors(), 0);
}

// The tractors are listed by hand, while the trailers come from the catalogue's rows, so a trailer
// added to the catalogue is checked without touching this test. The row's name doubles as the
// resource name: CurtainSide is loaded as Trailer/CurtainSide.
TEST_F(JobContent, EveryTruckAndTrailerHasAHitchSensorOnItsCoupling) {
    const char* trucks[] = {"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"};
    auto* catalogue = under(at("UI/SettingsPanel"), "Garage/Garage")->GetComponent<game::TruckList>();
    ASSERT_NE(catalogue, nullptr);
    std::vector<std::string> models;
    for (const char* t : trucks) models.push_back(std::string("Truck/") + t);
    for (const auto& row : catalogue->Trailers) models.push_back("Trailer/" + row.Name);
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        GameObject* t = Resources::Load(model);
        ASSERT_NE(t, nullptr);
        GameObject* sensor = under(t, "Static/ConnectCollider");
        ASSERT_NE(sensor, nullptr);
        EXPECT_NE(sensor->GetComponent<game::ConnectCollider>(), nullptr);
        ASSERT_NE(sensor->GetComponent<BoxCollider>(), nullptr);
        // A trigger reports overlap without pushing back; a solid box here would shove the other
        // vehicle away as the two are brought together.
        EXPECT_TRUE(sensor->GetComponent<BoxCollider>()->isTrigger);
        // Both objects sit directly under Static, so their local positions share one frame and can
        // be compared without going through world space.
        EXPECT_LT(Vector3::Distance(sensor->transform()->localPosition(),
                                    under(t, "Static/ConnectPoint")->transform()->localPosition()),
                  0.01f);
    }
}

TEST_F(JobContent, TheCatalogueListsTheSevenTrucksAndTwelveTrailersByRisingLevelWithPictures) {
    auto* catalogue = under(at("UI/SettingsPanel"), "Garage/Garage")->GetComponent<game::TruckList>();
    ASSERT_NE(catalogue, nullptr);
    const std::vector<std::string> trucks = {"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"};
    // Must stop the test on a mismatch, because the loop below indexes the catalogue by the length
    // of the expected list.
    ASSERT_EQ(catalogue->Trucks.size(), trucks.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < trucks.size(); ++i) EXPECT_EQ(catalogue->Trucks[i].Name, trucks[i]);
    ASSERT_EQ(catalogue->Trailers.size(), 12u);
    EXPECT_EQ(catalogue->Trailers.front().Name, "CurtainSide");
    EXPECT_EQ(catalogue->Trailers.front().Price, 0);
    EXPECT_EQ(catalogue->Trucks.front().Price, 0);
    // Starts at 1 to compare each trailer with the one before it; equal levels are allowed, a drop
    // is not. The trucks' order is fixed by name above instead.
    for (std::size_t i = 1; i < catalogue->Trailers.size(); ++i)
        EXPECT_GE(catalogue->Trailers[i].Level, catalogue->Trailers[i - 1].Level) << catalogue->Trailers[i].Name;
    for (const auto* list : {&catalogue->Trucks, &catalogue->Trailers})
        for (const auto& row : *list) {
            SCOPED_TRACE(row.Name);
            // insert() reports false for a name already in the set, and the set spans both lists,
            // so a trailer named like a truck fails as well as a repeat within one list.
            EXPECT_TRUE(names.insert(row.Name).second) << "trucks and trailers share one namespace of bought flags";
            EXPECT_TRUE(row.Image);
            EXPECT_FALSE(row.CnNAME.empty());
        }
    // Compares sprites by address: 7 trucks and 12 trailers must give 19 different objects, and
    // two rows sharing one sprite would leave 18.
    std::set<const Sprite*> pictures;
    for (const auto* list : {&catalogue->Trucks, &catalogue->Trailers})
        for (const auto& row : *list) pictures.insert(row.Image.get());
    EXPECT_EQ(pictures.size(), 19u) << "each model its own picture";
}

TEST_F(JobContent, TheNavigationPageHasTheBoardItsRowTemplateAndTheMapView) {
    GameObject* nav = at("UI/SettingsPanel/Navigation");
    auto* board = nav->GetComponent<game::JobList>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->sampleJob);
    GameObject* row = board->sampleJob.get();
    EXPECT_FALSE(row->activeSelf());
    EXPECT_NE(row->GetComponent<Button>(), nullptr);
    EXPECT_NE(row->GetComponent<Image>(), nullptr);
    EXPECT_FALSE(row->GetComponent<Image>()->enabled()) << "the highlight is off until the row is chosen";
    EXPECT_TRUE(row->GetComponent<Button>()->onClick.persistentCalls.empty());
    for (const char* label : {"Header/Text", "Reward/Value", "Distance/Value", "Load/Value", "Rating", "Lvl/Text"})
        EXPECT_NE(under(row, label)->GetComponent<Text>(), nullptr) << label;
    for (const char* picture : {"Trailer", "IsOk/Ok", "IsOk/NotOk"})
        EXPECT_NE(under(row, picture)->GetComponent<Image>(), nullptr) << picture;
    // The two marks start as opposites, so an untouched copy of the row shows NotOk and never
    // both.
    EXPECT_FALSE(under(row, "IsOk/Ok")->activeSelf());
    EXPECT_TRUE(under(row, "IsOk/NotOk")->activeSelf());

    // activeSelf reads an object's own switch, not its parent's. GoToCity and Block must therefore
    // be off themselves, or they would appear as soon as Jobs is switched on.
    EXPECT_FALSE(under(nav, "Jobs")->activeSelf());
    EXPECT_FALSE(under(nav, "Jobs/GoToCity")->activeSelf());
    EXPECT_FALSE(under(nav, "Jobs/Header/Block")->activeSelf());
    EXPECT_NE(under(nav, "Jobs/Header/Block/Text")->GetComponent<Text>(), nullptr);
    EXPECT_NE(under(nav, "Jobs/ScrollView")->GetComponent<ScrollRect>(), nullptr);
    EXPECT_NE(under(nav, "Jobs/ScrollView/Viewport/Content"), nullptr);
    auto* take = under(nav, "Jobs/GetJob/Button")->GetComponent<Button>();
    ASSERT_NE(take, nullptr);
    EXPECT_FALSE(take->interactable);
    EXPECT_TRUE(take->onClick.persistentCalls.empty());
    auto* open = under(nav, "Panel/NoJob/Button")->GetComponent<Button>();
    ASSERT_NE(open, nullptr);
    // Unlike the take button, this one carries its call in the content: exactly one, and the size
    // check makes index 0 valid.
    ASSERT_EQ(open->onClick.persistentCalls.size(), 1u);
    EXPECT_EQ(open->onClick.persistentCalls[0].method, "SetList");
    auto* map = under(nav, "Nav/RawImage")->GetComponent<RawImage>();
    ASSERT_NE(map, nullptr);
    // Compares the texture objects themselves: the menu shows the map only if it displays the very
    // texture the map camera draws into. The first test checks that the camera has one.
    EXPECT_EQ(map->texture.get(), at("Assets/MenuNavigation/MapCamera/NavCam/MenuNavCam")->GetComponent<Camera>()->targetTexture.get());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
