#pragma once
// UI events (a button's onClick, a toggle's onValueChanged...).
//
// An event holds persistent listeners, set in content: call method M of the first
// component of registered type C on object O, with at most one fixed argument. Code adds
// runtime listeners; RemoveAllListeners() takes those away and leaves the persistent ones.
// Invoke() calls the persistent listeners, then the runtime ones, in the order they were
// added. A listener that throws is logged with its object's path and the others still run;
// listeners may add or remove listeners while the event runs (the change counts from the
// next Invoke).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Component;

enum class ListenerArgument { None, Int, Float, String, Bool, Object };

struct PersistentCall {
    Handle<GameObject> target;
    std::string component;  // the registered type name, "DashboardButtons"
    std::string method;     // a method registered for that type, "OnClick"
    ListenerArgument argument = ListenerArgument::None;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    bool boolArgument = false;
    Handle<Object> objectArgument;

    void Fields(FieldVisitor& v);
    // Calls the method; what goes wrong is logged against the event that holds the call.
    void invoke(const Component* owner, const char* eventName) const;
};

class EventBase {
public:
    // owner and name only serve the log: "Button.onClick on 'UI/Pause' failed: ...".
    explicit EventBase(Component* owner = nullptr, const char* name = "event") : owner_(owner), name_(name) {}

    std::vector<PersistentCall> persistentCalls;

    void Fields(FieldVisitor& v) { v("calls", persistentCalls); }

protected:
    void invokePersistent() const;
    template <class F>
    void guarded(F&& f) const;

    Component* owner_;
    const char* name_;
};

class Event : public EventBase {
public:
    using EventBase::EventBase;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

// An event that passes a value to its runtime listeners; persistent listeners get their
// own fixed argument, as set in content.
template <class T>
class EventOf : public EventBase {
public:
    using EventBase::EventBase;

    void AddListener(std::function<void(T)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(const T& value) const {
        invokePersistent();
        auto listeners = listeners_;
        for (auto& l : listeners) guarded([&] { l(value); });
    }

private:
    std::vector<std::function<void(T)>> listeners_;
};

}  // namespace engine

#include "engine/core/runtime.h"

namespace engine {

template <class F>
void EventBase::guarded(F&& f) const {
    Runtime::current()->guard(owner_, name_, std::forward<F>(f));
}

}  // namespace engine
