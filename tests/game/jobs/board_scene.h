/*
 * Loads the full Main scene for each test and looks up the parts of the job board that the tests
 * work with, so they run on real content instead of a built mock-up. SetUp fixes the clock and
 * starts recording host calls before the load, then finds the board, zone, depot and catalogue by
 * path and puts the driver in Berlin. A test can replace the zone's offers with slots(), open the
 * board through the depot with openFromDepot(), and read the result through the row, text and
 * route helpers. The helpers look objects up on each call, so they follow rows that are rebuilt
 * between steps.
 */
#pragma once
// The game's own driving scene with its job board: the Berlin depot, zone and the garage
// catalogue at hand, a host that records what it is asked, and the shuffle's clock fixed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/truck_list.h"
#include "game/jobs/job_list.h"
#include "game/jobs/open_job_list.h"
#include "game/jobs/set_city.h"
#include "game/persistence/prefs.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"
#include "tests/support/recording_host.h"

namespace jobs_test {

using namespace engine;
using game::Prefs;

class BoardScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // Set before the load, so code that asks for the time while the scene starts already gets
        // noon on 24 December 2026.
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        testing_support::RecordHostCalls(hostCalls);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step(3);
        board = game::SceneComponent<game::JobList>("UI/SettingsPanel/Navigation");
        // The guard lets a missing board reach the ASSERT below as a plain failure instead of a
        // null dereference.
        nav = board ? board->gameObject() : nullptr;
        zone = game::SceneComponent<game::SetCity>("Areas/Cities/Berlin");
        depot = game::SceneComponent<game::OpenJobList>("Map/Cities/Berlin/BerlinRepair/Jobs");
        catalogue = game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage");
        ASSERT_TRUE(board && zone && depot && catalogue);
        Prefs::CurrentCity = std::string("Berlin");
    }
    // The provider is static and would outlive the test, so it is taken back here.
    void TearDown() override { DateTime::setNowProvider(nullptr); }

    // The driver said yes at the depot.
    void openFromDepot() {
        depot->ShowList();
        step();
    }
    GameObject* row(int id) const { return game::ChildAt(nav, "Jobs/ScrollView/Viewport/Content/Job" + std::to_string(id)); }
    // Returns the rows in the order of the children under Content, which need not be the order of
    // their ids; row() finds one by id.
    std::vector<GameObject*> rows() const {
        std::vector<GameObject*> out;
        for (Transform* t : game::ChildAt(nav, "Jobs/ScrollView/Viewport/Content")->transform()->children())
            out.push_back(t->gameObject());
        return out;
    }
    static std::string textOf(const GameObject* root, const std::string& path) {
        auto* t = game::ComponentAt<Text>(root, path);
        return t ? t->text : "<none>";
    }
    static bool highlighted(const GameObject* r) { return r->GetComponent<Image>()->enabled(); }
    GameObject* mapPart(const std::string& path) const { return game::SceneObject("Assets/MenuNavigation/" + path); }
    // The route lines that are shown.
    std::vector<std::string> shownRoutes() const {
        std::vector<std::string> out;
        for (Transform* t : mapPart("Navs")->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->name());
        return out;
    }
    Button* takeButton() const { return game::ComponentAt<Button>(nav, "Jobs/GetJob/Button"); }
    // Zone slots as the tests want them.
    void slots(std::vector<std::pair<game::Custom::Cities, int>> s) {
        // Replaces the zone's offers outright, so an empty argument leaves it with none. Call it
        // before the list is opened for the new slots to be the ones offered.
        zone->jobs.clear();
        for (auto [city, km] : s) zone->jobs.push_back({city, km});
    }

    std::vector<std::string> hostCalls;
    game::JobList* board = nullptr;
    GameObject* nav = nullptr;
    game::SetCity* zone = nullptr;
    game::OpenJobList* depot = nullptr;
    game::TruckList* catalogue = nullptr;
};

}  // namespace jobs_test
