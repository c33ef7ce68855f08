/*
 * Exercises a button's click event with its two kinds of listener: callables added at run time,
 * and persistent calls that name a target object, a component and a method. The receiver component
 * writes the calls it gets to a list of strings, and the registration block ties method names to
 * its members, so a test can compare that list with what it expects. The fixture puts the receiver
 * and the button on separate objects under one canvas, and call() builds the record that links
 * them. Failing calls are checked through the captured log and the error count.
 */
#include <stdexcept>

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A receiver for persistent listeners, as a cockpit dispatcher would be.
class ClickReceiver : public Component {
public:
    // Calls in the order they arrived, with their arguments as text, so one comparison checks
    // method, value and order together.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Named(std::string s) { calls.push_back("Named " + s); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
    // A null object is recorded as "Target none" and is not dereferenced.
    void Target(GameObject* g) { calls.push_back("Target " + (g ? g->name() : std::string("none"))); }
    // Throws without recording anything, so a failed call leaves no entry in the list.
    void Fail() { throw std::runtime_error("dashboard lost"); }
};

}  // namespace

// The strings must match the method names the tests pass to call(), because a persistent call
// holds its method as text.
LH_REGISTER_COMPONENT(ClickReceiver, t) {
    t.method("Hit", &ClickReceiver::Hit);
    t.method("Named", &ClickReceiver::Named);
    t.method("Count", &ClickReceiver::Count);
    t.method("Scale", &ClickReceiver::Scale);
    t.method("Flag", &ClickReceiver::Flag);
    t.method("Target", &ClickReceiver::Target);
    t.method("Fail", &ClickReceiver::Fail);
}

namespace {

class EventTest : public ui_testing::UiTest {
protected:
    EventTest() {
        dashboard = GameObject::Create("DashBoard");
        // Parenting to the canvas gives the path 'UI/DashBoard', which the log checks below spell
        // out.
        dashboard->transform()->SetParent(canvasObject->transform());
        receiver = dashboard->AddComponent<ClickReceiver>();
        button = widget<Button>("Gear", {0, 0}, {100, 50});
    }

    // Builds a call aimed at the dashboard's receiver. The argument kind says which argument field
    // counts but does not fill it: after call("Count", ListenerArgument::Int) the caller still
    // sets intArgument.
    PersistentCall call(const std::string& method, ListenerArgument arg = ListenerArgument::None) {
        PersistentCall c;
        c.target = dashboard;
        c.component = "ClickReceiver";
        c.method = method;
        c.argument = arg;
        return c;
    }

    GameObject* dashboard = nullptr;
    ClickReceiver* receiver = nullptr;
    Button* button = nullptr;
};

TEST_F(EventTest, RemoveAllListenersKeepsThePersistentOnes) {
    auto named = call("Named", ListenerArgument::String);
    named.stringArgument = "Gear";
    button->onClick.persistentCalls.push_back(named);
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });
    button->Press();
    EXPECT_EQ(runtime, 1);

    button->onClick.RemoveAllListeners();
    button->Press();
    EXPECT_EQ(runtime, 1);
    // Two entries for two presses: the persistent call ran before and after the removal, while the
    // runtime counter stayed at 1.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Named Gear", "Named Gear"}));
}

TEST_F(EventTest, PersistentListenerPassesItsArgument) {
    auto count = call("Count", ListenerArgument::Int);
    count.intArgument = 7;
    auto scale = call("Scale", ListenerArgument::Float);
    scale.floatArgument = 0.5f;
    auto flag = call("Flag", ListenerArgument::Bool);
    flag.boolArgument = true;
    auto target = call("Target", ListenerArgument::Object);
    target.objectArgument = button->gameObject();
    button->onClick.persistentCalls = {call("Hit"), count, scale, flag, target};
    button->onClick.Invoke();
    // The order is that of the list above. std::to_string writes a float with six decimals, so
    // 0.5f is recorded as "0.500000".
    EXPECT_EQ(receiver->calls,
              (std::vector<std::string>{"Hit", "Count 7", "Scale 0.500000", "Flag on", "Target Gear"}));
}

TEST_F(EventTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    int runtime = 0;
    // In both lists the throwing listener comes first, so the one after it runs only if the
    // exception is caught per listener and not around the whole loop.
    button->onClick.persistentCalls = {call("Fail"), call("Hit")};
    button->onClick.AddListener([] { throw std::runtime_error("panel gone"); });
    button->onClick.AddListener([&] { ++runtime; });
    button->Press();
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(Debug::contains("ClickReceiver.Fail on 'UI/DashBoard' failed: dashboard lost"));
    EXPECT_TRUE(Debug::contains("Button.onClick on 'UI/Gear' failed: panel gone"));
}

TEST_F(EventTest, BrokenPersistentCallsAreReportedAndSkipped) {
    auto noMethod = call("Honk");
    auto noComponent = call("Hit");
    noComponent.component = "Horn";
    auto noTarget = call("Hit");
    noTarget.target = nullptr;
    // The first three calls fail at different steps: the method, the component and the target. The
    // good one comes last, so it is reached only if the broken ones are skipped.
    button->onClick.persistentCalls = {noMethod, noComponent, noTarget, call("Hit")};
    button->Press();
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
    EXPECT_TRUE(Debug::contains("ClickReceiver has no method 'Honk'"));
    EXPECT_TRUE(Debug::contains("'UI/DashBoard' has no Horn"));
    EXPECT_TRUE(Debug::contains("onClick of 'UI/Gear': the listener's target object is missing"));
    // These are logged without raising the error count, unlike a listener that throws.
    EXPECT_EQ(errors(), 0);
}

TEST_F(EventTest, ReplacingHandlersFromInsideAHandlerTakesEffectNextTime) {
    // A reused panel drops its handlers and adds one for the new offer while it is clicked.
    std::vector<int> offers;
    // The handler removes itself while it runs and then still uses its captures, so the event has
    // to keep the running callable alive until it returns. The replacement added here must wait
    // for the next press: the first press records 1, the second 2.
    button->onClick.AddListener([&] {
        offers.push_back(1);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { offers.push_back(2); });
    });
    button->Press();
    button->Press();
    EXPECT_EQ(offers, (std::vector<int>{1, 2}));
}

TEST_F(EventTest, ButtonThatIsOffOrNotInteractableDoesNothing) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Each switch is put back before the next is tried, so every press is refused for one reason
    // alone.
    button->interactable = false;
    button->Press();
    button->interactable = true;
    button->gameObject()->SetActive(false);
    button->Press();
    button->gameObject()->SetActive(true);
    button->setEnabled(false);
    button->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, CloneOfAButtonCallsIntoTheCloneItself) {
    // A job row template: its button calls the row's own receiver.
    GameObject* row = GameObject::Create("Row", rt.templates());
    auto* rowReceiver = row->AddComponent<ClickReceiver>();
    GameObject* rowButton = GameObject::Create("Button", rt.templates());
    rowButton->transform()->SetParent(row->transform());
    auto* b = rowButton->AddComponent<Button>();
    PersistentCall c;
    // The target lies inside the tree that is cloned, so the copy's call has to be redirected to
    // the copied row. If it kept this pointer, the press would land on the template's receiver,
    // which must stay empty.
    c.target = row;
    c.component = "ClickReceiver";
    c.method = "Named";
    c.argument = ListenerArgument::String;
    c.stringArgument = "Job1";
    b->onClick.persistentCalls.push_back(c);

    GameObject* copy = Instantiate(row, canvasObject->transform());
    copy->transform()->Find("Button")->gameObject()->GetComponent<Button>()->Press();
    EXPECT_TRUE(rowReceiver->calls.empty());
    EXPECT_EQ(copy->GetComponent<ClickReceiver>()->calls, std::vector<std::string>{"Named Job1"});
}

}  // namespace
