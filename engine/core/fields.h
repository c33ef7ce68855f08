#pragma once
// Content-settable fields. Each component type lists its fields once in Fields(visitor);
// the same list serves loading content, cloning templates, dumping and inspection.
//
//   void Fields(FieldVisitor& v) override {
//       Behaviour::Fields(v);
//       v("speed", speed);          // numbers, text, vectors, colours, enums
//       v("target", target);        // Handle<GameObject> / Handle<SomeComponent> / assets
//       v("slots", slots);          // std::vector of any of these or of records
//   }
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace engine {

class GameObject;
class Component;

// What a reference field may point at, so loaders can resolve paths and check types.
enum class ReferenceKind { GameObject, Component, Asset };

// A type-erased view of one Handle field.
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    virtual ReferenceKind kind() const = 0;
    virtual Object* get() const = 0;
    // Returns false (and leaves the field alone) when target is not of the field's type.
    virtual bool set(Object* target) = 0;
    // For component and asset references: does obj have the field's type?
    virtual bool accepts(const Object* obj) const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, std::int64_t& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, double& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vector2& v) = 0;
    virtual void field(const char* name, Vector3& v) = 0;
    virtual void field(const char* name, Quaternion& v) = 0;
    virtual void field(const char* name, Color& v) = 0;
    virtual void reference(const char* name, ReferenceSlot& slot) = 0;

    // Lists: beginList is told the current size and answers the size to use (a loader
    // answers the size in content); each element is then visited between begin/endElement
    // under the name "" (plain values) or as a record (its own named fields).
    virtual std::size_t beginList(const char* name, std::size_t size) = 0;
    virtual void beginElement(std::size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endList() = 0;
    // Records: a nested struct with its own Fields(FieldVisitor&).
    virtual void beginRecord(const char* name) = 0;
    virtual void endRecord() = 0;

    template <class T>
    void operator()(const char* name, T& value);
};

namespace detail {

template <class T>
concept HasFields = requires(T t, FieldVisitor& v) { t.Fields(v); };

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};


template <class T>
class HandleSlot final : public ReferenceSlot {
public:
    explicit HandleSlot(Handle<T>& h) : h_(h) {}
    ReferenceKind kind() const override {
        if constexpr (std::is_same_v<T, GameObject>) return ReferenceKind::GameObject;
        else if constexpr (std::is_base_of_v<Component, T>) return ReferenceKind::Component;
        else return ReferenceKind::Asset;
    }
    Object* get() const override { return h_.get(); }
    bool set(Object* target) override {
        if (!target) {
            h_.reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        h_.reset(typed);
        return true;
    }
    bool accepts(const Object* obj) const override { return dynamic_cast<const T*>(obj) != nullptr; }

private:
    Handle<T>& h_;
};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int tmp = static_cast<int>(value);
        field(name, tmp);
        value = static_cast<T>(tmp);
    } else if constexpr (detail::IsHandle<T>::value) {
        detail::HandleSlot<typename detail::IsHandle<T>::Target> slot(value);
        reference(name, slot);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        std::size_t n = beginList(name, value.size());
        value.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            bool b = value[i];
            beginElement(i);
            field("", b);
            endElement();
            value[i] = b;
        }
        endList();
    } else if constexpr (detail::IsVector<T>::value) {
        std::size_t n = beginList(name, value.size());
        value.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            beginElement(i);
            (*this)("", value[i]);
            endElement();
        }
        endList();
    } else if constexpr (detail::HasFields<T>) {
        beginRecord(name);
        value.Fields(*this);
        endRecord();
    } else {
        field(name, value);
    }
}

}  // namespace engine
