// Animation clips: sampling fields through content, play modes, events and the animator.
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {

// A gauge with animatable values and the methods events call.
class Gauge : public Component {
public:
    float fill = 0;
    Color glow = Color::black();
    bool lit = false;
    std::vector<std::string> calls;
    // The names given here are the ones curve paths use: ":Gauge.fill" finds the field through
    // this list.
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("fill", fill);
        v("glow", glow);
        v("lit", lit);
    }
    void EndFrame() { calls.push_back("EndFrame"); }
    void Mark(int n) { calls.push_back("Mark" + std::to_string(n)); }
    // Switches its own object off from inside an event, so a test can see what becomes of the
    // events still to come.
    void Park() {
        calls.push_back("Park");
        gameObject()->SetActive(false);
    }
};
// Events find methods by these names; one that is not listed, such as "Missing" in a test below,
// can only be reported.
LH_REGISTER_COMPONENT(Gauge, t) {
    t.method("EndFrame", &Gauge::EndFrame);
    t.method("Mark", &Gauge::Mark);
    t.method("Park", &Gauge::Park);
}

class Animations : public testing_support::EngineTest {
protected:
    Animations() {
        root = GameObject::Create("Dash");
        needle = GameObject::Create("Needle");
        needle->transform()->SetParent(root->transform(), false);
        gauge = root->AddComponent<Gauge>();
    }
    // The object is off while the player is set up, so the clip and the autoplay flag are in place
    // when switching it on starts the player.
    Animation* player(AnimationClip& clip, bool autoPlay = true) {
        root->SetActive(false);
        auto* a = root->AddComponent<Animation>();
        a->clip = &clip;
        a->playAutomatically = autoPlay;
        root->SetActive(true);
        return a;
    }
    // Steps whole frames of 0.05 s for the given time.
    void run(float seconds) { step(static_cast<int>(std::lround(seconds / 0.05f)), 0.05f); }

    GameObject* root;
    GameObject* needle;
    Gauge* gauge;
};

}  // namespace

TEST_F(Animations, ClipsSampleTransformsAndFieldsByPropertyPath) {
    AnimationClip clip;
    // Each key is a time followed by the values at that time, here x, y and z in degrees. The part
    // before the colon names a child of the player's object; an empty one means the object itself.
    clip.AddCurve("Needle:Transform.rotation", {{0, 0, 0, 0}, {1, 0, 0, 90}});
    clip.AddCurve("Needle:Transform.position.y", {{0, 0}, {1, 2}});
    clip.AddCurve(":Gauge.fill", {{0, 0}, {0.5f, 1}, {1, 0.25f}});
    clip.AddCurve(":Gauge.glow", {{0, 0, 0, 0, 1}, {1, 1, 0.5f, 0, 1}});
    clip.AddCurve(":Gauge.lit", {{0, 0}, {1, 1}});
    // No length is set by hand: it comes from the latest key.
    EXPECT_FLOAT_EQ(clip.length, 1);
    needle->transform()->setLocalPosition({3, 0, 7});
    std::uint64_t before = needle->transform()->version();

    player(clip);
    run(0.25f);
    // A quarter of the way from 0 to 90 degrees.
    EXPECT_NEAR(needle->transform()->localEulerAngles().z, 22.5f, 1e-3);
    EXPECT_EQ(needle->transform()->localPosition(), Vector3(3, 0.5f, 7));  // only y is animated
    EXPECT_GT(needle->transform()->version(), before);
    // The first stretch runs from 0 to 1 in half a second, so 0.25 s is halfway through it. Green
    // is a quarter of the way to 0.5, which gives 0.125, and the switch has not yet turned on.
    EXPECT_FLOAT_EQ(gauge->fill, 0.5f);
    EXPECT_NEAR(gauge->glow.g, 0.125f, 1e-6);
    EXPECT_FALSE(gauge->lit);
    run(0.5f);
    // At 0.75 s the clip is halfway between the keys 1 at 0.5 s and 0.25 at 1 s: (1 + 0.25) / 2 =
    // 0.625.
    EXPECT_FLOAT_EQ(gauge->fill, 0.625f);
    EXPECT_TRUE(gauge->lit);
}

TEST_F(Animations, PlayModesSpeedAndGameTime) {
    AnimationClip clip;
    clip.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});

    clip.wrapMode = WrapMode::Once;
    Animation* a = player(clip);
    run(0.5f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(a->IsPlaying(clip.name()));
    run(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FLOAT_EQ(gauge->fill, 1);  // held at its end

    clip.wrapMode = WrapMode::Loop;
    a->Play();
    run(1.25f);
    // 1.25 s is one whole pass and a quarter of the next.
    EXPECT_NEAR(gauge->fill, 0.25f, 1e-4);

    // Set on the player while the clip itself still says Loop.
    a->wrapMode = WrapMode::PingPong;
    a->Stop();
    a->Play();
    run(1.5f);
    // Going out takes 1 s and half a second of the way back leaves 0.5. A loop would also stand at
    // 0.5 here; only the falling value in the next check tells the two apart.
    EXPECT_NEAR(gauge->fill, 0.5f, 1e-4);

    // On its way back: speed scales the clip; time scale 0 holds it unless the player
    // runs on real time.
    a->speed = 0.5f;
    // 0.2 s at half speed moves the clip 0.1 s, from 0.5 down to 0.4.
    run(0.2f);
    EXPECT_NEAR(gauge->fill, 0.4f, 1e-4);
    Time::setTimeScale(0);
    run(0.4f);
    EXPECT_NEAR(gauge->fill, 0.4f, 1e-4);
    a->useUnscaledTime = true;
    // The clock is still stopped, but on real time another 0.2 s at half speed takes the value
    // from 0.4 to 0.3.
    run(0.2f);
    EXPECT_NEAR(gauge->fill, 0.3f, 1e-4);
}

TEST_F(Animations, EventsFireOncePerPassInOrder) {
    AnimationClip clip;
    clip.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});
    // The later event is added first on purpose: the calls must come in order of time, not of
    // adding.
    clip.AddEvent({1, "EndFrame", 0, 0, ""});
    clip.AddEvent({0.5f, "Mark", 0, 7, ""});
    clip.wrapMode = WrapMode::Loop;
    player(clip);
    // Passes the events at 0.5, 1, 1.5, 2 and 2.5 s, hence five calls; the end lies clear of any
    // event, so rounding in the frame times cannot change the count.
    run(2.6f);
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Mark7", "EndFrame", "Mark7", "EndFrame", "Mark7"}));

    // A frame longer than the clip still fires each pass's events.
    gauge->calls.clear();
    step(1, 0.25f);  // to 2.85
    step(1, 2.2f);   // far past two more ends (a frame never simulates more than a third of a second)
    // The first step reaches 2.85 without passing an event. The second is cut to about a third of
    // a second and ends near 3.18, so it passes the end at 3 but not the next Mark at 3.5.
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"EndFrame"}));
}

TEST_F(Animations, EventsAtTheEndsOfPingPongAndOnceClips) {
    AnimationClip sweep;
    sweep.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});
    sweep.AddEvent({0, "Mark", 0, 0, ""});
    sweep.AddEvent({0.5f, "Mark", 0, 5, ""});
    sweep.AddEvent({1, "EndFrame", 0, 0, ""});
    sweep.wrapMode = WrapMode::PingPong;
    player(sweep);
    // The events fall at 0, 0.5, 1, 1.5 and 2 s. Those at the two turning points fire once per
    // turn, not once for each direction.
    run(2.1f);  // out, back and a little out again
    EXPECT_EQ(gauge->calls,
              (std::vector<std::string>{"Mark0", "Mark5", "EndFrame", "Mark5", "Mark0"}));

    gauge->calls.clear();
    sweep.wrapMode = WrapMode::Once;
    root->GetComponent<Animation>()->Stop();
    root->GetComponent<Animation>()->Play();
    // Runs far beyond the 1 s clip to show that a finished clip does not repeat its events.
    run(3);
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Mark0", "Mark5", "EndFrame"}));
}

TEST_F(Animations, AnEventThatSwitchesTheObjectOffEndsThePassAndItReplaysOnReturn) {
    AnimationClip clip;
    clip.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});
    clip.AddEvent({0.5f, "Park", 0, 0, ""});
    clip.AddEvent({0.75f, "EndFrame", 0, 0, ""});
    // Added last but due first: an event without a method is logged, and the clip plays on to Park
    // at 0.5 s.
    clip.AddEvent({0.2f, "Missing", 0, 0, ""});
    clip.wrapMode = WrapMode::Loop;
    player(clip);
    run(1);
    EXPECT_FALSE(root->activeSelf());
    // EndFrame at 0.75 s is missing because Park had already switched the object off.
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Park"}));
    EXPECT_TRUE(Debug::contains("Animation event 'Missing'"));

    root->SetActive(true);  // played again from the start
    run(0.3f);
    // Going on from where Park stopped it would give about 0.8; 0.3 shows a fresh start.
    EXPECT_NEAR(gauge->fill, 0.3f, 1e-4);
}

TEST_F(Animations, ClipsFromContentAreChecked) {
    AnimationClip clip;
    // Each of these calls breaks one rule: a path needs a colon, a curve needs keys, key times may
    // not run backwards, all keys need equally many values, and a part of a value such as q must
    // exist.
    EXPECT_THROW(clip.AddCurve("Needle.rotation", {{0, 0}}), std::runtime_error);
    EXPECT_THROW(clip.AddCurve(":Gauge.fill", {}), std::runtime_error);
    EXPECT_THROW(clip.AddCurve(":Gauge.fill", {{1, 0}, {0, 1}}), std::runtime_error);
    EXPECT_THROW(clip.AddCurve(":Gauge.fill", {{0, 0}, {1, 1, 2}}), std::runtime_error);
    EXPECT_THROW(clip.AddCurve(":Gauge.glow.q", {{0, 0}}), std::runtime_error);
    // A refused curve leaves nothing behind in the clip.
    EXPECT_TRUE(clip.curves.empty());

    // A path that names nothing is reported once and the rest still plays.
    clip.AddCurve("Dial:Transform.position", {{0, 0, 0, 0}, {1, 1, 1, 1}});
    clip.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});
    clip.wrapMode = WrapMode::Loop;
    player(clip);
    run(0.5f);
    EXPECT_FLOAT_EQ(gauge->fill, 0.5f);
    // Ten frames were played, yet the path to the missing Dial is reported only once.
    EXPECT_EQ(Debug::count(LogLevel::Warning), 1);
}

TEST_F(Animations, AnAnimatorRunsItsControllersDefaultStateAndSwitchesStates) {
    AnimationClip spin, still;
    spin.setName("Spin");
    spin.AddCurve(":Gauge.fill", {{0, 0}, {1, 1}});
    still.AddCurve(":Gauge.fill", {{0, 0.9f}, {0.5f, 1}});
    AnimatorController controller;
    // A state holds its name, its clip, its speed and whether it loops. The names are the
    // controller's own: the still clip is never given one.
    controller.states = {{"Still", &still, 1, false}, {"Spin", &spin, 2, true}};
    controller.defaultState = "Spin";

    auto* animator = root->AddComponent<Animator>();
    // An animator with no controller gets through a frame and reports an empty state name.
    step(1, 0.05f);
    EXPECT_EQ(animator->currentState(), "");
    animator->runtimeAnimatorController = &controller;  // as the menu gives wheels their spin
    run(0.6f);
    EXPECT_EQ(animator->currentState(), "Spin");
    // 0.6 s at speed 2 is 1.2 s of the clip, so the second pass stands at 0.2.
    EXPECT_NEAR(gauge->fill, 0.2f, 1e-4);  // twice as fast, looping

    EXPECT_TRUE(animator->Play("Still"));
    // Twice the length of the still clip, which ends at 0.5 s and does not loop.
    run(1);
    EXPECT_FLOAT_EQ(gauge->fill, 1);  // holds its last frame
    EXPECT_FALSE(animator->Play("Nope"));
}
