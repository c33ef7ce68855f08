// The order and conditions of the engine's callbacks, and scene switching.
#include "engine/app/scene_manager.h"
#include "tests/engine/core/test_components.h"
#include "tests/support/fixture.h"

using namespace engine;
using core_test::journal;
using core_test::Recorder;

namespace {
class Lifecycle : public testing_support::EngineTest {
protected:
    // The journal is one list for the whole process, so entries left by an earlier test would
    // shift the positions and counts read below.
    Lifecycle() { journal().clear(); }
    // Gives the position of the first matching entry, or 9999 for an entry that was never written.
    // That is larger than any position these short journals reach, so a missing entry on the left
    // of EXPECT_LT fails the check.
    std::size_t indexOf(const std::string& entry) {
        auto it = std::find(journal().begin(), journal().end(), entry);
        return it == journal().end() ? 9999 : static_cast<std::size_t>(it - journal().begin());
    }
};

// Scenes made in code: two objects each, or a failure.
class CodeScenes : public SceneSource {
public:
    int sceneCount() const override { return 2; }
    std::string nameAt(int i) const override { return i == 0 ? "First" : i == 1 ? "Broken" : ""; }
    int indexOf(const std::string& n) const override { return n == "First" ? 0 : n == "Broken" ? 1 : -1; }
    bool build(Scene& scene, std::string& error) override {
        // The failure is chosen by scene name and returned before any object is made, with the
        // reason handed back through error.
        if (scene.name() == "Broken") {
            error = "content error in Broken.json";
            return false;
        }
        for (const char* label : {"a", "b"}) {
            GameObject* g = GameObject::Create(label, &scene);
            // The label is set after AddComponent has returned, and the tests look for "a.Awake"
            // rather than "r.Awake". Awake must therefore not run while the scene is still being
            // built.
            g->AddComponent<Recorder>()->label = label;
        }
        return true;
    }
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(Lifecycle, EveryAwakeOfALoadedSceneRunsBeforeAnyStart) {
    SceneManager::setSource(std::make_shared<CodeScenes>());
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    // Two recorders with one Awake and one OnEnable each make 4 entries; a Start run during the
    // load would make more.
    EXPECT_TRUE(journal().size() == 4u) << "Awake and OnEnable at load, Start waits for the first frame";
    step();
    // b is created after a, so this order shows that Awake goes through the whole scene before the
    // first Start, not object by object.
    EXPECT_LT(indexOf("b.Awake"), indexOf("a.Start"));
    EXPECT_LT(indexOf("a.Awake"), indexOf("a.OnEnable"));
    EXPECT_LT(indexOf("a.OnEnable"), indexOf("a.Start"));
    EXPECT_EQ(Scene::FindObjectOfType<Recorder>()->updates, 1);
}

TEST_F(Lifecycle, LoadingReplacesTheSceneAtTheEndOfTheFrameButKeepsPersistentObjects) {
    SceneManager::setSource(std::make_shared<CodeScenes>());
    GameObject* keeper = GameObject::Create("AndroidObj");
    DontDestroyOnLoad(keeper);
    GameObject* old = GameObject::Create("Old");
    Handle<GameObject> oldRef(old);
    SceneManager::LoadScene("First");
    // LoadScene only asks for the switch; the old scene's objects stay valid until the frame has
    // run.
    EXPECT_TRUE(oldRef);
    step();
    EXPECT_FALSE(oldRef);
    EXPECT_NE(Scene::Find("AndroidObj"), nullptr);
    EXPECT_NE(Scene::Find("a"), nullptr);

    SceneManager::LoadScene("Broken");
    step();
    EXPECT_TRUE(Debug::contains("Scene 'Broken' could not be loaded: content error in Broken.json"));
    // A failed build must leave the running scene in place, so First is still active and its
    // objects can still be found.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_NE(Scene::Find("a"), nullptr);
}

TEST_F(Lifecycle, AsyncLoadReportsProgressAndCanBeHeldBack) {
    SceneManager::setSource(std::make_shared<CodeScenes>());
    auto op = SceneManager::LoadSceneAsync("First");
    op->allowSceneActivation = false;
    step(10);
    // While activation is held back, progress stops at 0.9 and the operation is not done, however
    // many frames pass.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(Lifecycle, DisabledComponentsWaitForStartAndGetNoUpdates) {
    GameObject* g = GameObject::Create("Lamp");
    g->SetActive(false);
    auto* rec = g->AddComponent<Recorder>();
    step(3);
    EXPECT_TRUE(journal().empty()) << "nothing runs on an inactive object, not even Awake";
    g->SetActive(true);
    // Disabled before the next frame runs, so the component has been awake and enabled but has not
    // reached its Start.
    rec->setEnabled(false);
    step(3);
    EXPECT_EQ(rec->updates, 0);
    EXPECT_EQ(indexOf("r.Start"), 9999u);
    rec->setEnabled(true);
    step(2);
    // Start and the first Update fall in the same frame, so two frames give two updates.
    EXPECT_EQ(rec->updates, 2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.Awake"), 1);
    // The first OnEnable comes from activating the object and the second from setEnabled(true),
    // with the one OnDisable between them. Awake is not repeated.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.OnEnable"), 2);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.OnDisable"), 1);
}

// Overrides no callback, so it has nothing to be updated for.
class Quiet : public Component {};

// A map loads thousands of objects that its regions switch off before they ever start:
// asleep, they must cost the frame nothing, and woken they update once a frame again.
TEST_F(Lifecycle, SwitchedOffObjectsLeaveTheUpdateListsAndComeBackWhenSwitchedOn) {
    GameObject* region = GameObject::Create("Region");
    std::vector<Recorder*> lamps;
    for (int i = 0; i < 50; ++i) {
        GameObject* g = GameObject::Create("Lamp");
        g->transform()->SetParent(region->transform());
        lamps.push_back(g->AddComponent<Recorder>());
        g->AddComponent<Quiet>();
    }
    region->SetActive(false);  // switched off in the frame it was made, before any Start
    step(2);
    EXPECT_EQ(rt.updatingComponents(), 0u);
    for (int round = 0; round < 3; ++round) {  // toggled again and again, never twice on the list
        // On, off and on again within one frame: a list that simply appended at each activation
        // would hold the lamp twice.
        region->SetActive(true);
        region->SetActive(false);
        region->SetActive(true);
        step(1);
        region->SetActive(false);
        step(1);
    }
    region->SetActive(true);
    // Read before stepping, so the difference covers exactly the four frames below; a lamp listed
    // twice would count 8.
    const int before = lamps[0]->updates;
    step(4);
    EXPECT_EQ(lamps[0]->updates - before, 4);
    EXPECT_GT(lamps[49]->fixedUpdates, 0);
    // The 50 lamps carry 100 components, and only the 50 recorders have an update to run.
    EXPECT_EQ(rt.updatingComponents(), 50u) << "the idle components drop off after their first frame";
}

TEST_F(Lifecycle, AnExceptionInOneUpdateDoesNotStopTheOthers) {
    GameObject* bad = GameObject::Create("Broken");
    bad->AddComponent<Thrower>();
    auto* good = GameObject::Create("Fine")->AddComponent<Recorder>();
    step(3);
    EXPECT_EQ(good->updates, 3);
    // One error for each of the three frames at least: the failing component is called again in
    // the next frame, not dropped.
    EXPECT_GE(errors(), 3);
    EXPECT_TRUE(Debug::contains("on 'Broken' failed: boom"));
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeAndPauseAtZero) {
    auto* rec = GameObject::Create("Body")->AddComponent<Recorder>();
    step(1, 0.1f);  // 0.1 s at a 0.02 s step
    EXPECT_EQ(rec->fixedUpdates, 5);
    Time::setTimeScale(0.5f);
    step(1, 0.1f);
    EXPECT_EQ(rec->fixedUpdates, 5 + 2);  // 0.05 s of game time: two steps, the rest carried
    Time::setTimeScale(0);
    step(10, 0.1f);
    // Ten frames at scale 0 add nothing to the 5 + 2 steps so far.
    EXPECT_EQ(rec->fixedUpdates, 7);
    Time::setTimeScale(1);
    Time::setFixedDeltaTime(0);
    step(2, 0.1f);  // a step of zero pauses physics instead of looping forever
    EXPECT_EQ(rec->fixedUpdates, 7);
    // Update runs once a frame even at time scale 0 or with a zero fixed step: 1 + 1 + 10 + 2 =
    // 14.
    EXPECT_EQ(rec->updates, 14);
}

TEST_F(Lifecycle, PauseAndQuitReachEveryComponent) {
    struct Listener : Component {
        int pauses = 0, quits = 0;
        // Counts the pause and ignores a resume, which arrives with p false.
        void OnApplicationPause(bool p) override { pauses += p ? 1 : 0; }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* l = GameObject::Create("Init")->AddComponent<Listener>();
    rt.SendApplicationPause(true);
    rt.Quit();
    // A second Quit must not tell the components again, hence one quit below.
    rt.Quit();
    EXPECT_EQ(l->pauses, 1);
    EXPECT_EQ(l->quits, 1);
}
