// The company page shows the career and the owned models each time it opens.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/jobs/company_stats.h"
#include "game/persistence/prefs.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

class CompanyStatsTest : public testing_support::EngineTest {
protected:
    GameObject* page = nullptr;
    // Builds the path below page and puts a Text on its last part. For Content/Vals/TrucksVal it
    // finds or makes Content, then Vals, and then creates TrucksVal. Parents are shared between
    // calls, but the last part is created each time, so the same path asked for twice gives two
    // siblings. page must be set first.
    Text* label(const std::string& path) {
        GameObject* parent = page;
        std::string rest = path;
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            const std::string name = rest.substr(0, slash);
            Transform* t = parent->transform()->Find(name);
            if (!t) {
                GameObject* g = GameObject::Create(name);
                g->transform()->SetParent(parent->transform(), false);
                t = g->transform();
            }
            parent = t->gameObject();
        }
        GameObject* g = GameObject::Create(rest);
        g->transform()->SetParent(parent->transform(), false);
        return g->AddComponent<Text>();
    }
};

TEST_F(CompanyStatsTest, ShowsTheCareerAndCountsOwnedModelsByTheirStoredNames) {
    page = GameObject::Create("Company");
    // Kept off while the labels and the stored values are put in place, so that switching it on
    // below is the first opening.
    page->SetActive(false);
    page->AddComponent<game::CompanyStats>();
    Text* name = label("Content/Name");
    Text* trucks = label("Content/Vals/TrucksVal");
    Text* trailers = label("Content/Vals/TrailersVal");
    Text* jobs = label("Content/Vals/JobsVal");
    Text* km = label("Content/Vals/DistanceDrivenVal");
    Text* xp = label("Content/Xp");
    Text* lvl = label("Content/Lvl");
    Prefs::Player = "老王";
    Prefs::SetTruckBought("Volvo");
    Prefs::SetTruckBought("Scania");
    Prefs::SetTruckBought("Woods");
    Prefs::SetTruckBought("Refrigerated");  // without the blank: not the model's name
    Prefs::CompetedJobs = 4;
    Prefs::DistanceDriven = 1234;
    Prefs::Level = 2;
    Prefs::Xp = 150;
    page->SetActive(true);
    EXPECT_EQ(name->text, "老王");
    // Volvo and Scania are the two trucks. Woods is the one trailer, as the name stored without
    // its blank matches no model and adds nothing to either count.
    EXPECT_EQ(trucks->text, "2/7");
    EXPECT_EQ(trailers->text, "1/12");
    EXPECT_EQ(jobs->text, "4");
    EXPECT_EQ(xp->text, "150 / 1200 XP");
    EXPECT_EQ(lvl->text, "Lvl 2");
    // Checks the unit alone, so the test does not fix how the number before it is written.
    EXPECT_NE(km->text.find(" KM"), std::string::npos);

    Prefs::CompetedJobs = 5;
    // A changed value shows after the page is closed and opened again; the page has to be switched
    // off first, or switching it on would change nothing.
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_EQ(jobs->text, "5") << "the page reads the store each time it opens";
}

}  // namespace
