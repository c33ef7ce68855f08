// Reference data: cities, item placements on each truck model, the on-screen debug line.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "game/persistence/custom.h"
#include "tests/support/fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::Custom;

// Checks the fixed tables of Custom and the functions that apply them to a scene. The city cases
// hold enum value, table index and English name together. The placement cases run PlaceItem over
// the top, middle and bottom tables and compare the resulting transform with the very row that
// FindUpgradePos returns. The last case builds a small UI tree and watches where Debug sends its
// line.
class CustomTest : public testing_support::EngineTest {};

TEST_F(CustomTest, CitiesCountFromBerlinToVienna) {
    // A city's index in the table must equal its enum value, so a city inserted into one list and
    // not the other fails here.
    for (std::size_t i = 0; i < Custom::AllCities.size(); ++i) {
        const auto& c = Custom::AllCities[i];
        EXPECT_EQ(static_cast<std::size_t>(c.city), i);
        EXPECT_EQ(Custom::CityName(c.city), c.english);
    }
    // Pins the number itself: shifting the enum and the table together would pass the loop above
    // but not this line.
    EXPECT_EQ(static_cast<int>(Custom::Cities::Vienna), 8);
    EXPECT_EQ(Custom::CityName(Custom::Cities::Prague), "Prague");
    // A value with no city behind it gives an empty name instead of an index past the table.
    EXPECT_EQ(Custom::CityName(static_cast<Custom::Cities>(42)), "");
}

TEST_F(CustomTest, AMatchingRowSeatsTheItemAndNoRowLeavesTheTemplatePlacement) {
    using Table = std::span<const Custom::UpgradePos>;
    struct Case {
        Table table;
        const char* truck;
        int item;
        // Index into table of the expected row. It is matched by address below, so reordering a
        // table breaks these cases even when its values stay the same.
        int row;  // -1: no row
    };
    const Case cases[] = {
        {Custom::TopItemsPos, "Volvo", 1, 0},
        {Custom::TopItemsPos, "Renault", 2, 3},
        {Custom::TopItemsPos, "Scania", 2, 13},
        {Custom::MiddleItemsPos, "Volvo", 3, 2},
        {Custom::MiddleItemsPos, "Mercedes", 2, 13},
        {Custom::MiddleItemsPos, "Scania", 2, 15},
        {Custom::BottomItemsPos, "Mercedes", 3, 17},
        {Custom::BottomItemsPos, "Scania", 3, 20},
        {Custom::MiddleItemsPos, "Daf", 3, -1},
        {Custom::TopItemsPos, "volvo", 1, -1},  // names match exactly
        {Custom::TopItemsPos, "Scania", 3, -1},
        {Custom::BottomItemsPos, "Volvo", 0, -1},  // 0 is no item
    };
    // After a failed lookup the transform must still hold exactly these values, so a write to even
    // one of the three parts shows up.
    const Vector3 templatePos{9, 8, 7}, templateScale{2, 2, 2};
    const Quaternion templateRot = Quaternion::Euler(10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.truck << " item " << c.item);
        engine::Transform* item = engine::GameObject::Create("Item")->transform();
        item->setLocalPosition(templatePos);
        item->setLocalRotation(templateRot);
        item->setLocalScale(templateScale);

        bool placed = Custom::PlaceItem(c.table, c.truck, c.item, *item);

        // ASSERT, because going on after a mismatch would index the table with -1 cast to a huge
        // size_t.
        ASSERT_EQ(placed, c.row >= 0);
        if (!placed) {
            EXPECT_EQ(item->localPosition(), templatePos);
            EXPECT_EQ(item->localRotation(), templateRot);
            EXPECT_EQ(item->localScale(), templateScale);
            continue;
        }
        const Custom::UpgradePos& row = c.table[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(Custom::FindUpgradePos(c.table, c.truck, c.item), &row);
        EXPECT_EQ(item->localPosition(), row.pos);
        EXPECT_LT(Quaternion::Angle(item->localRotation(), Quaternion::Euler(row.rot)), 1e-3f);
        EXPECT_EQ(item->localScale(), row.scale);
    }
}

TEST_F(CustomTest, PlacementValuesAreTheFloatsAsWritten) {
    const Custom::UpgradePos& row = Custom::MiddleItemsPos[3];
    EXPECT_EQ(row.truck, "Renault");
    // Float comparison is exact here, so a table value rounded to fewer digits fails.
    EXPECT_EQ(row.rot, (Vector3{-85.85101f, 0, 180}));
    const Custom::UpgradePos& last = Custom::BottomItemsPos[20];
    EXPECT_EQ(last.pos, (Vector3{0, -0.254f, 2.676f}));
    EXPECT_EQ(last.scale, (Vector3{0.4360654f, 0.3481652f, 0.6155945f}));
}

// Stands in for the UI text widget: anything with a registered SetText shows the line.
class TestDebugText : public engine::Component {
public:
    void SetText(const std::string& s) { text = s; }
    std::string text;
};
LH_REGISTER_COMPONENT(TestDebugText, t) { t.method("SetText", &TestDebugText::SetText); }

TEST_F(CustomTest, DebugShowsTheLineOnTheUIsDebugTextAndInTheLog) {
    Custom::Debug("no UI yet");  // logged only
    EXPECT_TRUE(engine::Debug::contains("no UI yet"));

    engine::GameObject* ui = engine::GameObject::Create("UI");
    engine::GameObject* line = engine::GameObject::Create("debug");
    line->transform()->SetParent(ui->transform(), false);
    auto* text = line->AddComponent<TestDebugText>();
    // Starts switched off, so Debug has to find an inactive object below UI and activate it.
    line->SetActive(false);

    Custom::Debug("hitch 3.2 m");
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(text->text, "hitch 3.2 m");
    EXPECT_TRUE(engine::Debug::contains("hitch 3.2 m"));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
