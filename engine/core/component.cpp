/*
 * Links a component to its object and the runtime: switching on and off, routines, messages and
 * the registered name. The default update and trigger hooks do nothing but record that they ran,
 * which shows that the type doesn't override them.
 */
#include "engine/core/component.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace engine {

Component::~Component() {
    // The runtime may already be gone when a component is destroyed.
    if (Runtime* rt = Runtime::current()) rt->componentDestroyed(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag changes even while the object is inactive, but no hook is called then.
    enabled_ = on;
    Runtime* rt = Runtime::current();
    if (!rt || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) rt->wake(this);
    else if (onEnableCalled_) {
        // Cleared before the hook, so a nested switch-off doesn't run OnDisable again for the same
        // OnEnable.
        onEnableCalled_ = false;
        rt->guard(this, "OnDisable", [&] { OnDisable(); });
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Routine not started: '{}' is inactive", gameObject_ ? gameObject_->path() : name());
        return {};
    }
    return Runtime::current()->routines.start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) { Runtime::current()->routines.stop(c); }
void Component::StopAllCoroutines() { Runtime::current()->routines.stopAll(this); }

void Component::SendMessage(const std::string& method) const { gameObject_->SendMessage(method); }

const std::string& Component::typeName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    const ComponentType* t = ComponentRegistry::instance().find(typeid(*this));
    return t ? t->name : none;
}

void Component::Fields(FieldVisitor& v) { v("enabled", enabled_); }

// The default hooks mark themselves, so the runtime stops calling what is not overridden.
void Component::FixedUpdate() { noFixedUpdate_ = true; }
// An override that calls this default sets the flag as well, and so gives up its updates.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }
// The bits follow the kinds of hearsTrigger: after a default stay, noTrigger_ has bit value 2 set,
// (2 >> 1) & 1 is 1, and kind 1 is no longer heard.
void Component::OnTriggerEnter(Collider*) { noTrigger_ |= 1u; }
void Component::OnTriggerStay(Collider*) { noTrigger_ |= 2u; }
void Component::OnTriggerExit(Collider*) { noTrigger_ |= 4u; }

}  // namespace engine
