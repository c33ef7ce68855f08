#pragma once
// The base of everything the engine tracks by identity: game objects, components and assets.
// Cross-object references are Handles, which read null once their target is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::uint64_t instanceId() const { return id_; }

    // Set when destruction has been asked for; the object goes away at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    // The slot a Handle watches: it holds this object until the object dies.
    const std::shared_ptr<Object*>& aliveSlot() const { return alive_; }

protected:
    std::string name_;

private:
    friend class Runtime;
    friend class Scene;
    std::uint64_t id_;
    std::shared_ptr<Object*> alive_;
    bool destroyRequested_ = false;
};

// A weak reference to an Object (or subclass) that reads null after the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : slot_(other.slot()) {}

    T* get() const { return slot_ && *slot_ ? static_cast<T*>(*slot_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset(T* target = nullptr) {
        if (target) slot_ = static_cast<const Object*>(target)->aliveSlot();
        else slot_.reset();
    }
    Handle& operator=(T* target) {
        reset(target);
        return *this;
    }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    // A template so that a plain T* matches exactly: otherwise clang finds the built-in
    // pointer comparison (through operator T*) just as good and calls it ambiguous.
    template <class P, class = std::enable_if_t<std::is_pointer_v<P> && std::is_convertible_v<P, const T*>>>
    bool operator==(P p) const {
        return get() == p;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<Object*>& slot() const { return slot_; }

private:
    std::shared_ptr<Object*> slot_;
};

}  // namespace engine
