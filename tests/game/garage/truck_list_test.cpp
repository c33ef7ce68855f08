// The vehicle catalogue: finding a row by name, trucks first, and the trailer rows a job
// can carry when some rows are damaged.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "game/garage/truck_list.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using game::TruckList;

class Catalogue : public testing_support::EngineTest {
protected:
    // Volvo stands in both lists on purpose: a lookup by that name shows which list is searched
    // first. The row index also differs from list to list only for Volvo's neighbours, so checks
    // compare addresses of rows.
    Catalogue() {
        list = engine::GameObject::Create("Garage")->AddComponent<TruckList>();
        for (const char* t : {"Renault", "Volvo"}) list->Trucks.push_back(row(t, 1));
        for (const char* t : {"CurtainSide", "Volvo", "Woods"}) list->Trailers.push_back(row(t, 2));
    }
    static TruckList::Truck row(const std::string& name, int level) {
        TruckList::Truck r;
        r.Name = name;
        r.Level = level;
        return r;
    }
    TruckList* list = nullptr;
};

TEST_F(Catalogue, ANameIsLookedUpExactlyInTheTrucksFirstThenInTheTrailers) {
    struct Case {
        const char* name;
        const TruckList::Truck* found;
    };
    // The expected values are addresses inside the two vectors, so a row of the same name from the
    // wrong list fails. They hold until a vector grows or is cleared, which is why the loop runs
    // before the clear below. The lower-case name, the trailing blank and the empty name must all
    // give null.
    const Case cases[] = {{"Volvo", &list->Trucks[1]},       {"Woods", &list->Trailers[2]},
                          {"CurtainSide", &list->Trailers[0]}, {"volvo", nullptr},
                          {"Volvo ", nullptr},                 {"", nullptr}};
    for (const Case& c : cases) EXPECT_EQ(list->GetTruckByName(c.name), c.found) << "'" << c.name << "'";
    // With no trucks left, the same name falls through to the trailer row.
    list->Trucks.clear();
    EXPECT_EQ(list->GetTruckByName("Volvo"), &list->Trailers[1]);
}

TEST_F(Catalogue, JobsCarryOnlyTrailersThatHaveAModelAndTheOthersAreNamedInTheLog) {
    ASSERT_EQ(testing_support::LoadContentScene("Startup"), "");  // the content's resources
    // A new list replaces the constructor's one after the scene load, so the catalogue holds just
    // the three rows added here.
    list = engine::GameObject::Create("Garage")->AddComponent<TruckList>();
    for (const char* t : {"CurtainSide", "NoSuchTrailer", "Woods"}) list->Trailers.push_back(row(t, 1));
    const auto usable = list->JobTrailers();
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0].Name, "CurtainSide");
    EXPECT_EQ(usable[1].Name, "Woods");
    EXPECT_TRUE(engine::Debug::contains("Garage: the trailer 'NoSuchTrailer' has no model Trailer/NoSuchTrailer"));
    // A missing picture is logged but does not drop the row: CurtainSide is still the first usable
    // trailer.
    EXPECT_TRUE(engine::Debug::contains("Garage: the trailer 'CurtainSide' has no picture"));
    // rfind with position 0 matches at the start of the path alone, so this fails for a loaded
    // template whose path begins with Trailer/.
    for (const auto& [path, root] : engine::Resources::loadedTemplates())
        EXPECT_NE(path.rfind("Trailer/", 0), 0u) << path << ": the board asks after the models, it does not build them";

    list->Trailers.clear();
    EXPECT_TRUE(list->JobTrailers().empty());
    EXPECT_TRUE(engine::Debug::contains("Garage: the catalogue has no trailer a job can carry"));
    // The messages expected above must not count as errors, even the one for an empty catalogue.
    EXPECT_EQ(errors(), 0);
}

}  // namespace
