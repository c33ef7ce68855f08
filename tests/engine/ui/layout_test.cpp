/*
 * Checks where UI rectangles end up: canvas scaling, anchors, pivots and stretching, and the link
 * between a transform's local position and its anchored position. Expected values are worked out
 * by hand, with screen rectangles in pixels from the bottom-left corner and y growing upwards. The
 * last test follows a zero scale into the draw list and the hit test.
 */
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class LayoutTest : public ui_testing::UiTest {};

// Allows 0.001 per value for float rounding. EXPECT_NEAR does not stop the test, so all values
// that are off get reported.
void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the geometric mean of the width and height ratios to 1280 x 720. For 2560 x
    // 1080 these are 2 and 1.5, giving sqrt(3) = 1.732; for 640 x 720 they are 0.5 and 1, giving
    // sqrt(0.5) = 0.7071.
    for (Case c : {Case{1280, 720, 1}, Case{1920, 1080, 1.5f}, Case{2560, 1080, 1.7320508f}, Case{640, 720, 0.7071068f}}) {
        Screen::SetResolution(c.w, c.h, true);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        auto* root = static_cast<RectTransform*>(canvasObject->transform());
        expectRect(root->screenRect(), {0, 0, float(c.w), float(c.h)});
    }
}

TEST_F(LayoutTest, CornerAnchoredElementFollowsItsCornerWhenTheScreenChanges) {
    RectTransform* pause = element("Pause", nullptr, {-50, -50}, {100, 100});
    pause->setAnchorMin({1, 1});
    pause->setAnchorMax({1, 1});
    Screen::SetResolution(1920, 1080, true);
    // At scale 1.5 the centre lies 75 pixels in from the corner and half the size is 75, so the
    // left edge is 1920 - 150 = 1770 and the bottom 1080 - 150 = 930.
    expectRect(pause->screenRect(), {1770, 930, 150, 150});
    Screen::SetResolution(1280, 720, true);
    expectRect(pause->screenRect(), {1180, 620, 100, 100});
    EXPECT_EQ(pause->anchoredPosition(), (Vector2{-50, -50}));
}

TEST_F(LayoutTest, StretchedElementFollowsItsParentsSize) {
    RectTransform* panel = element("Panel", nullptr, {0, 0}, {300, 100});
    RectTransform* fill = element("Fill", panel, {0, 0}, {-20, -20});
    fill->setAnchorMin({0, 0});
    fill->setAnchorMax({1, 1});
    // With stretched anchors the size delta is added to the parent's size: 300 - 20 = 280 and 100
    // - 20 = 80. The rectangle is relative to the centred pivot, hence -140 and -40.
    expectRect(fill->rect(), {-140, -40, 280, 80});
    panel->setSizeDelta({500, 100});
    expectRect(fill->screenRect(), {640 - 240, 360 - 40, 480, 80});

    // Pivot at the bottom-left corner, anchored to the parent's bottom-left corner.
    RectTransform* badge = element("Badge", panel, {10, 5}, {40, 20});
    badge->setPivot({0, 0});
    badge->setAnchorMin({0, 0});
    badge->setAnchorMax({0, 0});
    expectRect(badge->screenRect(), {640 - 250 + 10, 360 - 50 + 5, 40, 20});
}

TEST_F(LayoutTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
    // Control buttons are put back at local positions remembered when the scene started.
    RectTransform* brake = element("Brake", nullptr, {-300, -200}, {100, 100});
    brake->setAnchorMin({1, 0});
    brake->setAnchorMax({1, 0});
    Vector3 remembered = brake->localPosition();
    brake->setAnchoredPosition({-500, -200});
    // Writing the local position has to update the anchored position too, or the two would
    // disagree after the restore.
    brake->setLocalPosition(remembered);
    EXPECT_EQ(brake->anchoredPosition(), (Vector2{-300, -200}));
    Vector3 moved = brake->localPosition();
    moved.x -= 17.7f;
    brake->setLocalPosition(moved);
    // A fresh layout pass works from the anchored position, so it would undo the move if that had
    // not followed: -300 - 17.7 = -317.7.
    brake->applyLayoutFromRoot();
    EXPECT_NEAR(brake->localPosition().x, remembered.x - 17.7f, 1e-3f);
    EXPECT_NEAR(brake->anchoredPosition().x, -317.7f, 1e-3f);
}

TEST_F(LayoutTest, UiComponentOnAPlainObjectKeepsItsPlaceInTheTree) {
    GameObject* holder = GameObject::Create("Controls");
    holder->transform()->SetParent(canvasObject->transform(), false);
    GameObject* child = GameObject::Create("Horn");
    child->transform()->SetParent(holder->transform(), false);
    holder->transform()->setLocalPosition({30, 40, 0});

    holder->AddComponent<Image>();  // makes the transform a RectTransform
    // A C++ object cannot change its type in place, so the transform is fetched again here. The
    // parent, the child and the scene path must all have moved over to the new one.
    auto* rt = dynamic_cast<RectTransform*>(holder->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->parent(), canvasObject->transform());
    EXPECT_EQ(child->transform()->parent(), rt);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, 40}));
    EXPECT_EQ(Scene::Find("UI/Controls/Horn"), child);
}

}  // namespace

TEST_F(LayoutTest, AWidgetScaledToNothingHidesItsLabelAndCatchesNoPointer) {
    engine::RectTransform* button = element("Button", nullptr, {0, 0}, {80, 80});
    button->gameObject()->AddComponent<engine::Image>();
    engine::RectTransform* label = element("Text", button, {0, 0}, {0, 0});
    label->setAnchorMin({0, 0});
    label->setAnchorMax({1, 1});
    label->gameObject()->AddComponent<engine::Text>()->text = "1/3";
    auto visibleItems = [] {
        int n = 0;
        for (const engine::UiDrawItem& item : engine::BuildScreenDrawList()) n += item.visible ? 1 : 0;
        return n;
    };
    // One item for the button's image and one for its label.
    EXPECT_EQ(visibleItems(), 2);
    // Only the button is scaled; the label has to vanish through its parent.
    button->setLocalScale({0, 0, 0});
    EXPECT_EQ(visibleItems(), 0);
    EXPECT_EQ(engine::EventSystem::current().HitTest(onScreen({0, 0})), nullptr);
}
