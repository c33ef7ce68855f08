/*
 * Runs an event's listeners. A persistent call is resolved by name each time it runs: target
 * object, then component, then method; a failed lookup logs a warning and the event moves on to
 * its next call. Runtime listeners follow, each under its own guard, so one that throws doesn't
 * stop the next.
 */
#include "engine/ui/event.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"

namespace engine {

namespace {
// Falls back to '?' when there is no owner or it has no object, so a warning can still be written.
std::string where(const Component* owner, const char* eventName) {
    std::string path = owner && owner->gameObject() ? owner->gameObject()->path() : std::string("?");
    return fmt::format("{} of '{}'", eventName, path);
}
}  // namespace

void PersistentCall::Fields(FieldVisitor& v) {
    v("target", target);
    v("component", component);
    v("method", method);
    v("argument", argument);
    v("intArgument", intArgument);
    v("floatArgument", floatArgument);
    v("stringArgument", stringArgument);
    v("boolArgument", boolArgument);
    v("objectArgument", objectArgument);
}

void PersistentCall::invoke(const Component* owner, const char* eventName) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("{}: the listener's target object is missing", where(owner, eventName));
        return;
    }
    Component* receiver = nullptr;
    for (auto& c : go->components())
        if (c->typeName() == component) {
            receiver = c.get();
            break;
        }
    if (!receiver) {
        Debug::LogWarning("{}: '{}' has no {}", where(owner, eventName), go->path(), component);
        return;
    }
    // For None the argument stays default-constructed.
    MethodArgument arg;
    switch (argument) {
        case ListenerArgument::None: break;
        case ListenerArgument::Int: arg = intArgument; break;
        case ListenerArgument::Float: arg = floatArgument; break;
        case ListenerArgument::String: arg = stringArgument; break;
        case ListenerArgument::Bool: arg = boolArgument; break;
        case ListenerArgument::Object: arg = objectArgument.get(); break;
    }
    // Written inside the guard and read after it: a method that throws leaves it false, so the
    // failure isn't also reported as a missing method.
    bool missing = false;
    Runtime::current()->guard(receiver, method.c_str(), [&] { missing = !InvokeMethod(*receiver, method, arg); });
    if (missing) Debug::LogWarning("{}: {} has no method '{}'", where(owner, eventName), component, method);
}

void EventBase::invokePersistent() const {
    auto calls = persistentCalls;  // a listener may rewrite the list
    for (const PersistentCall& call : calls) call.invoke(owner_, name_);
}

void Event::Invoke() const {
    invokePersistent();
    // Runs over a copy, because a listener that clears the list would otherwise destroy the
    // function being called.
    auto listeners = listeners_;
    for (auto& l : listeners) guarded([&] { l(); });
}

}  // namespace engine
