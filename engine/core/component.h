#pragma once
// Components are the behaviours and data attached to a GameObject. The engine calls their
// lifecycle hooks in the documented order; a hook that is not overridden costs nothing
// after the first frame.
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Behaviours can be switched off; a disabled component gets no updates or routines.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines run until they finish, are stopped, or the component's object goes inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Calls a registered method of every component on this object by name.
    void SendMessage(const std::string& method) const;

    // The type name this component is registered under ("" when unregistered).
    const std::string& typeName() const;

    // Content fields; derived types call their base first.
    virtual void Fields(FieldVisitor& v);

    // Lifecycle hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other);
    virtual void OnTriggerStay(Collider* other);
    virtual void OnTriggerExit(Collider* other);
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Trigger hooks by kind: 0 enter, 1 stay, 2 exit. False once the default hook of that
    // kind ran, so the physics stops reporting trigger pairs nobody listens to.
    bool hearsTrigger(int kind) const { return !((noTrigger_ >> kind) & 1u); }

private:
    friend class GameObject;
    friend class Cloner;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // Set by the default hooks: the runtime then drops the component from that update list.
    bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;
    unsigned char noTrigger_ = 0;  // a bit per trigger hook kind
    // On that update list now; a switched-off component leaves the lists and joins again on
    // its next OnEnable, so whatever is asleep costs the frame nothing.
    bool inFixedList_ = false, inUpdateList_ = false, inLateList_ = false;
    bool startQueued_ = false;
};

// dynamic_cast<T*> of a component, with the answer for each concrete type remembered: the
// standard library compares type names as strings on every miss, and lookups walk many
// components that are not what they look for. Whether the cast works depends on the type
// alone, so only a remembered yes pays for the cast.
template <class T>
T* componentAs(Component* c) {
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace engine

#include "engine/core/gameobject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
