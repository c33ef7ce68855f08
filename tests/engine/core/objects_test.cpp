// Finding, hierarchy, cloning and destruction of scene objects.
#include "tests/engine/core/test_components.h"
#include "tests/support/fixture.h"

using namespace engine;
using core_test::journal;
using core_test::Recorder;

namespace {
class Objects : public testing_support::EngineTest {
protected:
    Objects() { journal().clear(); }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name);
        // Passing false keeps the child's local values, so a new child sits at its parent's
        // origin.
        if (parent) g->transform()->SetParent(parent->transform(), false);
        return g;
    }
};
}  // namespace

TEST_F(Objects, SceneFindSeesActiveObjectsOnlyWhileChildFindSeesAll) {
    GameObject* ui = make("UI");
    GameObject* dash = make("DashBoard", ui);
    GameObject* fuel = make("Fuel", dash);
    EXPECT_EQ(Scene::Find("UI/DashBoard/Fuel"), fuel);
    EXPECT_EQ(Scene::Find("DashBoard/Fuel"), fuel);  // may start below a root
    EXPECT_EQ(Scene::Find("/DashBoard"), nullptr);   // a leading slash anchors at the roots

    // Switching off the middle object hides everything below it from Scene::Find. Fuel keeps its
    // own active flag, but it no longer counts as active in the hierarchy.
    dash->SetActive(false);
    EXPECT_EQ(Scene::Find("UI/DashBoard"), nullptr);
    EXPECT_EQ(Scene::Find("UI/DashBoard/Fuel"), nullptr);
    EXPECT_FALSE(fuel->activeInHierarchy());
    EXPECT_TRUE(fuel->activeSelf());
    // A search from a transform walks the children whether they are active or not, and gives null
    // when a part of the path is missing.
    EXPECT_EQ(ui->transform()->Find("DashBoard/Fuel"), fuel->transform());
    EXPECT_EQ(ui->transform()->Find("DashBoard/Missing"), nullptr);

    // Of two same-named siblings the active one is found.
    GameObject* dash2 = make("DashBoard", ui);
    // The inactive DashBoard comes first among the siblings, so a search that settled on the first
    // matching name would miss this Fuel.
    GameObject* fuel2 = make("Fuel", dash2);
    EXPECT_EQ(Scene::Find("UI/DashBoard/Fuel"), fuel2);
}

TEST_F(Objects, TagsAndTypesAreFoundAmongActiveObjects) {
    GameObject* a = make("Truck");
    a->setTag("Player");
    a->AddComponent<Recorder>();
    GameObject* b = make("Other");
    b->AddComponent<Recorder>();
    EXPECT_EQ(Scene::FindWithTag("Player"), a);
    EXPECT_EQ(Scene::FindObjectsOfType<Recorder>().size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(Scene::FindWithTag("Player"), nullptr);
    // Truck was made first but is inactive now, so the search passes over it to the recorder on
    // Other.
    EXPECT_EQ(Scene::FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    // Passing true counts recorders on inactive objects as well.
    EXPECT_EQ(Scene::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(Objects, WorldPlacementFollowsParentsAndSetParentCanKeepIt) {
    GameObject* parent = make("Parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = make("Child", parent);
    child->transform()->setLocalPosition({0, 0, 1});
    Vector3 p = child->transform()->position();
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
    // and added to the parent's (10, 0, 0), which gives x = 12.
    EXPECT_NEAR(p.x, 12, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    Vector3 back = parent->transform()->InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-4f);
    EXPECT_NEAR(child->transform()->forward().x, 1, 1e-4f);

    GameObject* other = make("Other");
    other->transform()->setPosition({0, 5, 0});
    // With true the world placement is kept and the local values are worked out anew: world height
    // 0 under a parent at height 5 becomes local y = -5.
    child->transform()->SetParent(other->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 12, 1e-4f);
    EXPECT_NEAR(child->transform()->localPosition().y, -5, 1e-4f);
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->localPosition().y, -5, 1e-4f);  // local values kept
    EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
    // An index past the last child gives null.
    EXPECT_EQ(parent->transform()->GetChild(1), nullptr);

    child->transform()->setPosition({0, 0, 0});
    // The parent is still turned by 90 degrees, so this holds only if LookAt works in world space
    // and allows for the parent's rotation.
    child->transform()->LookAt(Vector3{0, 0, 10});
    EXPECT_NEAR(child->transform()->forward().z, 1, 1e-4f);
    child->transform()->Rotate({0, 90, 0});
    EXPECT_NEAR(child->transform()->forward().x, 1, 1e-4f);
}

TEST_F(Objects, InstantiateNamesTheCloneAndPointsInnerReferencesAtTheCopy) {
    // Objects made in the templates scene are patterns for Instantiate and do not run themselves.
    GameObject* tmpl = GameObject::Create("Volvo", rt.templates());
    GameObject* wheel = GameObject::Create("Wheel", rt.templates());
    wheel->transform()->SetParent(tmpl->transform(), false);
    wheel->transform()->setLocalPosition({1, 0, 2});
    GameObject* outside = make("Road");
    auto* rec = tmpl->AddComponent<Recorder>();
    rec->label = "truck";
    // The recorder refers to an object inside the copied tree, while the wheel's recorder below
    // refers to one outside it. The two must be treated differently when cloning.
    rec->buddy = wheel;
    rec->numbers = {1, 2, 3};
    auto* wheelRec = wheel->AddComponent<Recorder>();
    wheelRec->label = "wheel";
    wheelRec->buddy = outside;
    rec->partner = wheelRec;
    step();
    EXPECT_TRUE(journal().empty()) << "templates get no callbacks";

    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->name(), "Volvo(Clone)");
    EXPECT_EQ(copy->scene(), rt.activeScene());
    Transform* copiedWheel = copy->transform()->Find("Wheel");
    ASSERT_NE(copiedWheel, nullptr);
    EXPECT_EQ(copiedWheel->localPosition(), (Vector3{1, 0, 2}));
    auto* copiedRec = copy->GetComponent<Recorder>();
    EXPECT_EQ(copiedRec->label, "truck");
    // References into the tree, to objects and components alike, must lead to the clone's own
    // wheel. Left alone they would tie the copy to the template.
    EXPECT_EQ(copiedRec->buddy.get(), copiedWheel->gameObject());
    EXPECT_EQ(copiedRec->partner.get(), copiedWheel->gameObject()->GetComponent<Recorder>());
    // Road is not part of the copied tree, so this reference keeps its target.
    EXPECT_EQ(copiedWheel->gameObject()->GetComponent<Recorder>()->buddy.get(), outside);
    EXPECT_EQ(copiedRec->numbers, (std::vector<int>{1, 2, 3}));
    // The entry carries the copied label, so the fields were filled in before Awake ran; otherwise
    // it would read "r.Awake".
    EXPECT_EQ(journal().front(), "truck.Awake");  // woken once the whole tree exists

    GameObject* holder = make("Holder");
    holder->transform()->setPosition({100, 0, 0});
    GameObject* placed = Instantiate(tmpl, holder->transform());
    EXPECT_EQ(placed->transform()->parent(), holder->transform());
    // The template root has no offset of its own, so under this parent the copy lands exactly at
    // the holder.
    EXPECT_NEAR(placed->transform()->position().x, 100, 1e-4f);
}

TEST_F(Objects, DestructionHappensAtTheEndOfTheFrameAndHandlesThenReadNull) {
    GameObject* truck = make("Truck");
    GameObject* cab = make("Cab", truck);
    auto* rec = cab->AddComponent<Recorder>();
    rec->label = "cab";
    Handle<GameObject> truckRef(truck);
    Handle<Recorder> recRef(rec);
    step();
    Destroy(truck);
    EXPECT_TRUE(truckRef);  // still there until the frame ends, but no longer found
    EXPECT_EQ(Scene::Find("Truck/Cab"), nullptr);
    step();
    EXPECT_FALSE(truckRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(Scene::Find("Truck"), nullptr);
    // Only the truck was passed to Destroy, yet the component on its child gets OnDestroy too.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "cab.OnDestroy"), journal().end());

    GameObject* lamp = make("Lamp");
    auto* lampRec = lamp->AddComponent<Recorder>();
    Handle<Recorder> lampRef(lampRec);
    Destroy(lampRec);
    step();
    EXPECT_FALSE(lampRef);
    EXPECT_NE(Scene::Find("Lamp"), nullptr);  // only the component went

    GameObject* later = make("Later");
    Handle<GameObject> laterRef(later);
    // The delay of 0.5 s has to run out somewhere between the 20th and the 40th frame.
    Destroy(later, 0.5f);
    step(20);
    EXPECT_TRUE(laterRef);
    step(20);
    EXPECT_FALSE(laterRef);
}

// A truck swap destroys the old truck and places the new one in the same frame: whatever
// binds to "the truck" in that frame must get the new one, not one that reads null next frame.
TEST_F(Objects, InTheFrameOfItsDestructionAnObjectIsNoLongerFound) {
    GameObject* holder = make("Holder");
    GameObject* old = make("Truck", holder);
    old->setTag("Player");
    // The old cab has a recorder as well, so each lookup below has a wrong candidate to choose
    // from.
    make("Cab", old)->AddComponent<Recorder>()->label = "old";
    GameObject* lamp = make("Lamp", holder);
    auto* lampRec = lamp->AddComponent<Recorder>();
    lampRec->label = "lamp";
    step();
    Destroy(old);
    Destroy(lampRec);
    GameObject* fresh = make("Truck", holder);
    fresh->setTag("Player");
    GameObject* freshCab = make("Cab", fresh);
    auto* freshRec = freshCab->AddComponent<Recorder>();
    freshRec->label = "new";

    // Results are held as untyped pointers so that objects and components fit in one table. Both
    // pointers of a row start from the same type, which keeps the comparison valid.
    struct Lookup {
        const char* what;
        const void* found;
        const void* expected;
    };
    // The lookups run while this table is filled, before the next step, so they all happen in the
    // frame of the destruction.
    const Lookup lookups[] = {
        {"Find by path", Scene::Find("Holder/Truck"), fresh},
        {"Find below a root", Scene::Find("Truck/Cab"), freshCab},
        {"FindWithTag", Scene::FindWithTag("Player"), fresh},
        {"FindObjectOfType", Scene::FindObjectOfType<Recorder>(), freshRec},
        {"FindObjectOfType, inactive too", Scene::FindObjectOfType<Recorder>(true), freshRec},
        {"GetComponentInChildren", holder->GetComponentInChildren<Recorder>(), freshRec},
    };
    for (const Lookup& l : lookups) EXPECT_EQ(l.found, l.expected) << l.what;
    // Comparing whole lists also catches a leftover entry that a search for the first match would
    // hide.
    EXPECT_EQ(Scene::FindObjectsOfType<Recorder>(), std::vector<Recorder*>{freshRec});
    EXPECT_EQ(Scene::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{fresh});
    // Passing true brings in inactive objects but not those already marked for destruction.
    EXPECT_EQ(holder->GetComponentsInChildren<Recorder>(true), std::vector<Recorder*>{freshRec});
    EXPECT_EQ(Scene::Find("Holder/Lamp"), lamp);  // only its component goes

    step();
    EXPECT_EQ(Scene::Find("Holder/Truck"), fresh);
    // The new truck and the lamp remain; the old truck has left its parent's child list.
    EXPECT_EQ(holder->transform()->childCount(), 2);
}

TEST_F(Objects, ComponentsAreFoundUpAndDownTheHierarchy) {
    GameObject* truck = make("Truck");
    GameObject* cab = make("Cab", truck);
    GameObject* seat = make("Seat", cab);
    auto* top = truck->AddComponent<Recorder>();
    auto* low = seat->AddComponent<Recorder>();
    // The search upwards starts at the object itself, so the seat finds its own recorder before
    // the truck's.
    EXPECT_EQ(seat->GetComponentInParent<Recorder>(), low);
    // The cab has none, so the search goes on to its parent.
    EXPECT_EQ(cab->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(truck->GetComponentsInChildren<Recorder>().size(), 2u);
    seat->SetActive(false);
    EXPECT_EQ(truck->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(truck->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Objects, SendMessageCallsRegisteredMethods) {
    GameObject* g = make("AndroidObj");
    g->AddComponent<Recorder>()->label = "bridge";
    g->SendMessage("Ping");
    // Ping is reached by its name, which works because Recorder's registration lists it.
    EXPECT_EQ(journal().back(), "bridge.Ping");
    // A name without a receiver is reported in the log.
    g->SendMessage("Nothing");
    EXPECT_TRUE(Debug::contains("has no receiver"));
}
