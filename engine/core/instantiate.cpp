// Cloning: a copy of an object tree made through the components' content fields, with
// references inside the tree pointed at the copies, as templates expect.
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

using Value = std::variant<bool, int, std::int64_t, float, double, std::string, Vector2, Vector3, Quaternion, Color,
                           Object*, std::size_t>;

// Writes the visited fields onto a tape in visiting order. Names are dropped, so replay relies on
// the copy visiting the same fields in the same order. A list puts its size ahead of its elements:
// the ints 7 and 9 become size 2, 7, 9.
class Recorder final : public FieldVisitor {
public:
    std::vector<Value> tape;
    void field(const char*, bool& v) override { tape.emplace_back(v); }
    void field(const char*, int& v) override { tape.emplace_back(v); }
    void field(const char*, std::int64_t& v) override { tape.emplace_back(v); }
    void field(const char*, float& v) override { tape.emplace_back(v); }
    void field(const char*, double& v) override { tape.emplace_back(v); }
    void field(const char*, std::string& v) override { tape.emplace_back(v); }
    void field(const char*, Vector2& v) override { tape.emplace_back(v); }
    void field(const char*, Vector3& v) override { tape.emplace_back(v); }
    void field(const char*, Quaternion& v) override { tape.emplace_back(v); }
    void field(const char*, Color& v) override { tape.emplace_back(v); }
    // Stored as a plain pointer; whether it leads inside the copied tree is settled on replay,
    // when the map is complete.
    void reference(const char*, ReferenceSlot& s) override { tape.emplace_back(s.get()); }
    std::size_t beginList(const char*, std::size_t size) override {
        tape.emplace_back(size);
        return size;
    }
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override {}
    void beginRecord(const char*) override {}
    void endRecord() override {}
};

// Plays a Recorder tape back into the fields of a copy. It holds the tape and the map by
// reference, so both must outlive it.
class Replayer final : public FieldVisitor {
public:
    Replayer(const std::vector<Value>& t, const std::unordered_map<Object*, Object*>& m) : tape(t), map(m) {}
    template <class T>
    void take(T& v) {
        // A type mismatch or a tape that has run out leaves the field as it was. The position
        // moves on either way, to stay in line with the later fields.
        if (pos < tape.size())
            if (auto* p = std::get_if<T>(&tape[pos])) v = *p;
        ++pos;
    }
    void field(const char*, bool& v) override { take(v); }
    void field(const char*, int& v) override { take(v); }
    void field(const char*, std::int64_t& v) override { take(v); }
    void field(const char*, float& v) override { take(v); }
    void field(const char*, double& v) override { take(v); }
    void field(const char*, std::string& v) override { take(v); }
    void field(const char*, Vector2& v) override { take(v); }
    void field(const char*, Vector3& v) override { take(v); }
    void field(const char*, Quaternion& v) override { take(v); }
    void field(const char*, Color& v) override { take(v); }
    void reference(const char*, ReferenceSlot& s) override {
        Object* o = nullptr;
        take(o);
        // Targets inside the copied tree turn into their copies. Anything else, null included, has
        // no entry and is set unchanged.
        auto it = map.find(o);
        s.set(it != map.end() ? it->second : o);
    }
    std::size_t beginList(const char*, std::size_t size) override {
        // The recorded size overrides the one passed in, so the copy's list is told the source's
        // length and not its own.
        take(size);
        return size;
    }
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override {}
    void beginRecord(const char*) override {}
    void endRecord() override {}

    const std::vector<Value>& tape;
    const std::unordered_map<Object*, Object*>& map;
    std::size_t pos = 0;
};

// A source object and its copy. They are gathered parents first, as copyObjects adds a pair before
// it descends.
struct Pair {
    const GameObject* from;
    GameObject* to;
};

}  // namespace

// Builds the copy inactive, copies fields, then switches it on so Awake sees a whole tree.
class Cloner {
public:
    static GameObject* instantiate(const GameObject* original, Transform* parent,
                                   std::optional<std::pair<Vector3, Quaternion>> place) {
        Scene* scene = parent ? parent->gameObject()->scene() : Runtime::current()->activeScene();
        GameObject* root = clone(original, scene);
        root->setName(original->name() + "(Clone)");
        if (parent) {
            // createUnder listed the copy as a scene root. It has to leave that list before it
            // hangs under a parent, or it would be in both places.
            scene->removeRoot(root->transform());
            root->transform()->parent_ = parent;
            parent->children_.push_back(root->transform());
        }
        // Done after the parent is linked and before the copy is switched on, so Awake and
        // OnEnable already see the final place.
        if (place) root->transform()->SetPositionAndRotation(place->first, place->second);
        root->refreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
        return root;
    }

    // Works in three passes: all objects, then their components, then the field values. Fields
    // come last because a field on the first object may refer to a component on the last one, and
    // its copy must be in the map by then. Nothing here wakes the copy.
    static GameObject* clone(const GameObject* original, Scene* scene) {
        std::unordered_map<Object*, Object*> map;
        std::vector<Pair> pairs;
        GameObject* root = copyObjects(original, scene, nullptr, pairs, map);
        for (auto& p : pairs) copyComponents(p, map);
        for (auto& p : pairs) {
            for (std::size_t i = 0; i < p.from->components().size(); ++i) {
                Component* from = p.from->components()[i].get();
                auto it = map.find(from);
                // A component that could not be made has no entry; it is simply absent from the
                // copy.
                if (it == map.end()) continue;
                Recorder rec;
                from->Fields(rec);
                Replayer rep(rec.tape, map);
                static_cast<Component*>(it->second)->Fields(rep);
            }
        }
        return root;
    }

private:
    static GameObject* copyObjects(const GameObject* src, Scene* scene, Transform* parent, std::vector<Pair>& pairs,
                                   std::unordered_map<Object*, Object*>& map) {
        GameObject* dst = GameObject::createUnder(src->name(), scene);
        dst->setTag(src->tag());
        dst->setLayer(src->layer());
        // A source that is switched off itself gives a copy that stays off: refreshActive later
        // finds activeSelf_ false and wakes nothing below it either.
        dst->activeSelf_ = src->activeSelf();
        if (parent) {
            scene->removeRoot(dst->transform());
            dst->transform()->parent_ = parent;
            parent->children_.push_back(dst->transform());
        }
        pairs.push_back({src, dst});
        map[const_cast<GameObject*>(src)] = dst;
        for (Transform* child : src->transform()->children())
            copyObjects(child->gameObject(), scene, dst->transform(), pairs, map);
        return dst;
    }

    static void copyComponents(Pair& p, std::unordered_map<Object*, Object*>& map) {
        const auto& comps = p.from->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* from = comps[i].get();
            // typeid of the dereferenced pointer gives the dynamic type, so this finds the most
            // derived class and not Component.
            const ComponentType* type = ComponentRegistry::instance().find(typeid(*from));
            if (i == 0 && !type) {
                // A plain transform: the copy already has one.
                map[from] = p.to->transform();
                continue;
            }
            // Without a map entry, references to this component from inside the copied tree go on
            // pointing at the original.
            if (!type) {
                Debug::LogError("Cannot copy unregistered component on '{}'", p.from->path());
                continue;
            }
            auto made = type->create();
            // AddComponent is bypassed, so the owner link is set by hand.
            made->gameObject_ = p.to;
            Component* raw = made.get();
            // Slot 0 must hold the transform, so a registered type found there replaces the one
            // createUnder made instead of being appended.
            if (i == 0) p.to->replaceTransform(std::move(made));
            else p.to->components_.push_back(std::move(made));
            map[from] = raw;
        }
    }
};

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate was given no object");
        return nullptr;
    }
    // Stays empty without a parent or with worldPositionStays false; the copy's transform then
    // keeps what the field pass gave it.
    std::optional<std::pair<Vector3, Quaternion>> place;
    if (parent && worldPositionStays)
        place = std::make_pair(original->transform()->position(), original->transform()->rotation());
    return Cloner::instantiate(original, parent, place);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate was given no object");
        return nullptr;
    }
    // A place is given here with or without a parent, so it overrides the position and rotation
    // copied from the original.
    return Cloner::instantiate(original, parent, std::make_pair(position, rotation));
}

}  // namespace engine
