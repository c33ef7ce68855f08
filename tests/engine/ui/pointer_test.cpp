/*
 * Sends pointer presses, moves and releases to the event system and checks which object is hit and
 * which widget reacts. Widgets are placed in canvas units, and onScreen() turns such points into
 * the screen pixels that the event system takes. Buttons made by the fixture add their name to a
 * shared click list, which shows both wrong clicks and missing ones. One test goes through the
 * input state instead, where a frame has to be stepped before widgets react. The scroll view
 * fixture adds a clipped list with one row in view and one below it.
 */
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A hold area as a touch widget builds it: held from press to release, wherever that is.
class PressArea : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // True from press to release; a drag leaves it alone, wherever the pointer goes.
    bool pressing = false;
    // Sum of all drag deltas, so it holds the whole distance and not the last step.
    Vector2 dragged;
    void OnPointerDown(PointerEventData&) override { pressing = true; }
    void OnPointerUp(PointerEventData&) override { pressing = false; }
    void OnDrag(PointerEventData& e) override { dragged += e.delta; }
};

class PointerTest : public ui_testing::UiTest {
protected:
    // Makes a button that reports its clicks by object name. The listener holds this and b as
    // plain pointers, so it must not be raised after either is gone. A null parent means the
    // canvas.
    Button* button(const char* name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        auto* b = widget<Button>(name, at, size, parent);
        b->onClick.AddListener([this, b] { clicks.push_back(b->gameObject()->name()); });
        return b;
    }
    // Clicked buttons in order. It is not emptied between cases, so a loop has to clear it.
    std::vector<std::string> clicks;
};

TEST_F(PointerTest, TopmostGraphicTakesThePointer) {
    Button* low = button("Low", {0, 0}, {200, 200});
    Button* high = button("High", {50, 0}, {200, 200});
    // x = 20 lies in both: Low spans -100 to 100 and High -50 to 150.
    Vector2 both = onScreen({20, 0});
    EXPECT_EQ(events().HitTest(both), high->gameObject());  // the later sibling is on top

    Button* child = button("Child", {0, 0}, {100, 100}, low->transform());
    // Now Low and its child are drawn after High. The child spans -50 to 50, so it also covers the
    // test point.
    high->transform()->SetAsFirstSibling();
    EXPECT_EQ(events().HitTest(both), child->gameObject());  // children draw over their parent

    // A canvas with a higher sorting order covers this one, whatever the scene order.
    GameObject* popup = GameObject::Create("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = 1;
    // Puts the first canvas last in the scene, so that sorting order alone can bring the popup to
    // the front.
    canvasObject->transform()->SetAsLastSibling();
    button("Ok", {0, 0}, {100, 100}, popup->transform());
    EXPECT_EQ(events().HitTest(both)->name(), "Ok");
    EXPECT_EQ(events().HitTest({1, 1}), nullptr);
}

TEST_F(PointerTest, WhatDoesNotCatchThePointerLetsItThrough) {
    struct Case {
        const char* name;
        void (*apply)(Button& top);
        const char* hit;      // the object hit
        const char* clicked;  // the button clicked, "" for none
    };
    // The cases come in two kinds. Where the top button is hidden from the hit test, the click
    // goes to Bottom. Where it is merely disabled, it is still hit and swallows the click, so
    // nothing is clicked, not even Bottom.
    const Case cases[] = {
        {"plain", [](Button&) {}, "Top", "Top"},
        {"inactive", [](Button& b) { b.gameObject()->SetActive(false); }, "Bottom", "Bottom"},
        {"image off", [](Button& b) { b.GetComponent<Image>()->setEnabled(false); }, "Bottom", "Bottom"},
        {"not a target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, "Bottom", "Bottom"},
        {"group lets through", [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Bottom", "Bottom"},
        {"group not interactable", [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, "Top", ""},
        {"not interactable", [](Button& b) { b.interactable = false; }, "Top", ""},
        {"button off", [](Button& b) { b.setEnabled(false); }, "Top", ""},
    };
    for (const Case& c : cases) {
        GameObject* panel = element("Panel", nullptr, {0, 0}, {400, 400})->gameObject();
        button("Bottom", {0, 0}, {300, 300}, panel->transform());
        Button* top = button("Top", {0, 0}, {300, 300}, panel->transform());
        c.apply(*top);
        clicks.clear();
        GameObject* hit = events().ClickAt(onScreen({0, 0}));
        EXPECT_EQ(hit ? hit->name() : "", c.hit) << c.name;
        // An empty string has its terminator at index 0, so "" turns into an empty list of
        // expected clicks.
        EXPECT_EQ(clicks, c.clicked[0] ? std::vector<std::string>{c.clicked} : std::vector<std::string>{}) << c.name;
        // Destroyed at once, so that no buttons of this case lie under those of the next.
        DestroyImmediate(panel);
    }
    // A group high up reaches everything below it.
    GameObject* panel = element("Panel", nullptr, {0, 0}, {400, 400})->gameObject();
    // Row sits between the panel and the button, so the group has to act through more than one
    // level.
    Button* deep = button("Deep", {0, 0}, {100, 100}, element("Row", panel->transform(), {0, 0}, {300, 300}));
    panel->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(deep->IsInteractable());
}

TEST_F(PointerTest, ClickByPositionOnAScaledCanvas) {
    Screen::SetResolution(1920, 1080, true);  // scale 1.5
    button("Gear", {300, -200}, {100, 50});
    // The button's centre is at (960 + 450, 540 - 300), 150 x 75 pixels.
    events().ClickAt({1410 + 80, 240});
    // Half the scaled width is 75, so 80 pixels from the centre is just outside.
    EXPECT_TRUE(clicks.empty());
    // 70 is inside 75, and 30 is inside half the scaled height, 37.5. At scale 1 the half width
    // would be 50 and this click would miss.
    events().ClickAt({1410 + 70, 240 + 30});
    EXPECT_EQ(clicks, std::vector<std::string>{"Gear"});
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverTheSameButton) {
    Button* ok = button("Ok", {-200, 0}, {100, 100});
    button("Cancel", {200, 0}, {100, 100});
    events().PointerDown(0, onScreen({-200, 0}));
    EXPECT_TRUE(ok->isPressed());
    events().PointerMove(0, onScreen({0, 0}));
    // The release lands on Cancel, which never got the press, so neither button clicks.
    events().PointerUp(0, onScreen({200, 0}));
    EXPECT_FALSE(ok->isPressed());
    EXPECT_TRUE(clicks.empty());

    events().PointerDown(0, onScreen({-200, 0}));
    // Leaves the button, which spans -250 to -150, and comes back before the release; that still
    // counts as a click.
    events().PointerMove(0, onScreen({0, 0}));
    events().PointerMove(0, onScreen({-190, 0}));
    events().PointerUp(0, onScreen({-190, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(PointerTest, TouchesAndTheMouseFromTheInputClickAndToggle) {
    button("Horn", {-200, 0}, {100, 100});
    auto* lights = widget<Toggle>("Lights", {200, 0}, {100, 100});
    InputState& in = InputState::current();

    // The touch is handled when a frame is stepped. The press alone must not click; the release in
    // the next step does.
    in.beginTouch(4, onScreen({-200, 0}));
    step();
    EXPECT_TRUE(clicks.empty());
    in.endTouch(4);
    step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Horn"});

    in.setMousePosition(onScreen({200, 0}));
    // Press and release are both entered before a frame runs, and the click must not get lost. The
    // toggle starts on, so one click turns it off.
    in.pressMouseButton(0);
    in.releaseMouseButton(0);
    step(2);
    EXPECT_FALSE(lights->isOn());
    in.pressMouseButton(1);  // the right button does not work widgets
    in.releaseMouseButton(1);
    step(2);
    EXPECT_FALSE(lights->isOn());
}

TEST_F(PointerTest, PressAreaIsHeldUntilReleaseAndGetsTheDrag) {
    auto* area = widget<PressArea>("Gas", {0, 0}, {100, 100});
    events().PointerDown(2, onScreen({0, 0}));
    EXPECT_TRUE(area->pressing);
    events().PointerMove(2, onScreen({5, 0}));  // inside the drag threshold
    events().PointerMove(2, onScreen({300, 0}));
    events().PointerMove(2, onScreen({320, 10}));
    EXPECT_TRUE(area->pressing);
    // The drag starts with the move to 300 and its first delta counts from the previous point: 300
    // - 5 = 295, then 20 more makes 315. The first 5 units, inside the threshold, are left out.
    EXPECT_EQ(area->dragged, (Vector2{315, 10}));
    events().PointerUp(2, onScreen({320, 10}));
    EXPECT_FALSE(area->pressing);
}

TEST_F(PointerTest, SliderFollowsThePointerAlongItsTrack) {
    auto* s = widget<Slider>("Sound", {0, 0}, {200, 20});
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The track runs from -100 to 100, so -50 is a quarter of the way along and 50 is three
    // quarters. The height of the pointer plays no part, and a release at the same place adds no
    // further value.
    events().PointerDown(0, onScreen({-50, 0}));
    events().PointerMove(0, onScreen({50, 3}));
    events().PointerMove(0, onScreen({400, 3}));  // past the end stays at the end
    events().PointerUp(0, onScreen({400, 3}));
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

// A view 100 high over content 400 high, which leaves 300 to scroll.
class ScrollViewTest : public PointerTest {
protected:
    ScrollViewTest() {
        RectTransform* viewRt = element("ScrollView", nullptr, {0, 0}, {200, 100});
        viewRt->gameObject()->AddComponent<Image>();
        viewRt->gameObject()->AddComponent<RectMask2D>();
        view = viewRt->gameObject()->AddComponent<ScrollRect>();
        view->horizontal = false;
        content = element("Content", viewRt, {0, 0}, {200, 400});
        // Anchor and pivot both sit on the top edge, so the anchored y is the distance scrolled: 0
        // at the top, 300 at the bottom.
        content->setAnchorMin({0.5f, 1});
        content->setAnchorMax({0.5f, 1});
        content->setPivot({0.5f, 1});
        view->content = content;
        // Rows are placed from the content's centre, which starts at 50 - 200 = -150 on the
        // canvas. Job1 is therefore at 175 - 150 = 25 and Job4 at -325, the points the tests use.
        button("Job1", {0, 175}, {200, 50}, content);   // the top row, in view
        button("Job4", {0, -175}, {200, 50}, content);  // the bottom row, below the view
    }
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragScrollsTheContentInsteadOfClicking) {
    Vector2 job1 = onScreen({0, 25});
    EXPECT_EQ(events().HitTest(onScreen({0, -325})), nullptr);  // Job4 lies there, clipped away
    events().PointerDown(0, job1);
    events().PointerMove(0, job1 + Vector2{0, 20});
    events().PointerMove(0, job1 + Vector2{0, 50});
    events().PointerUp(0, job1 + Vector2{0, 50});
    EXPECT_TRUE(clicks.empty());
    // The content follows the finger from where the drag began, 20 pixels up.
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 30}));
    // The normalized position is 1 at the top and 0 at the bottom, so 30 of 300 gives 0.9.
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1 - 30 / 300.0f, 1e-4f);

    view->setVerticalNormalizedPosition(0);  // the bottom row comes into view
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 300}));
    // Job4 has moved up from -325 by 300, to -25, inside the view.
    events().ClickAt(onScreen({0, -25}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Job4"});
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackAfterBeingPulledPastTheTop) {
    // Without inertia the release speed adds nothing, so the way back is the spring's alone.
    view->inertia = false;
    Vector2 job1 = onScreen({0, 25});
    events().PointerDown(0, job1);
    events().PointerMove(0, job1 - Vector2{0, 10});
    // The first move starts the drag and this one pulls 100 further down. Content that followed
    // freely would end at -100.
    events().PointerMove(0, job1 - Vector2{0, 110});
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // pulling past the end gives less and less
    events().PointerUp(0, job1 - Vector2{0, 110});
    rt.time.timeScale = 0;  // springs back in a menu that stopped the clock
    step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(PointerTest, RotatedWidgetIsHitByItsOwnShape) {
    auto* wheel = widget<PressArea>("Steering Wheel", {0, 0}, {100, 100});
    // Turned by 45 degrees, the corners lie 70.7 from the centre, so (0, 65) is inside. The point
    // (45, 45) is 63.6 away, straight out from a side that is only 50 away.
    wheel->transform()->setLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(events().HitTest(onScreen({0, 65})), wheel->gameObject());  // a corner now points up
    EXPECT_EQ(events().HitTest(onScreen({45, 45})), nullptr);            // the old corner is outside
}

}  // namespace
