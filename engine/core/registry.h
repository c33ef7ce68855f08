#pragma once
// The component registry: every component type that content can name lists itself once,
// with a factory and the methods that buttons, animation events and SendMessage may call.
//
//   // in dashboard_buttons.cpp
//   LH_REGISTER_COMPONENT(DashboardButtons, t) {
//       t.method("OnClick", &DashboardButtons::OnClick);
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>

namespace engine {

class Component;
class Object;

// The optional argument of a method called from content.
using MethodArgument = std::variant<std::monostate, int, float, std::string, bool, Object*>;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::function<void(Component&, const MethodArgument&)>, std::less<>> methods;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    std::vector<std::string> names() const;

    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& t) : type_(t) {}
        Builder& method(const std::string& name, void (T::*fn)()) {
            type_.methods[name] = [fn](Component& c, const MethodArgument&) { (static_cast<T&>(c).*fn)(); };
            return *this;
        }
        template <class A>
        Builder& method(const std::string& name, void (T::*fn)(A)) {
            using Arg = std::remove_cvref_t<A>;
            type_.methods[name] = [fn, name](Component& c, const MethodArgument& a) {
                if constexpr (std::is_pointer_v<Arg>) {
                    Object* o = std::holds_alternative<Object*>(a) ? std::get<Object*>(a) : nullptr;
                    (static_cast<T&>(c).*fn)(dynamic_cast<Arg>(o));
                } else if constexpr (std::is_enum_v<Arg>) {
                    (static_cast<T&>(c).*fn)(static_cast<Arg>(std::holds_alternative<int>(a) ? std::get<int>(a) : 0));
                } else {
                    (static_cast<T&>(c).*fn)(std::holds_alternative<Arg>(a) ? std::get<Arg>(a) : Arg{});
                }
            };
            return *this;
        }

    private:
        ComponentType& type_;
    };

    template <class T>
    Builder<T> add(const std::string& name) {
        auto& t = types_[name];
        t.name = name;
        t.create = [] { return std::make_unique<T>(); };
        byType_[std::type_index(typeid(T))] = &t;
        return Builder<T>(t);
    }

private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::type_index, ComponentType*> byType_;
};

// Asset types that content files can describe ({"type": "Material", ...}).
class Asset;
struct AssetType {
    std::string name;
    std::function<std::unique_ptr<Asset>()> create;
};

class AssetRegistry {
public:
    static AssetRegistry& instance();
    const AssetType* find(std::string_view name) const;
    template <class T>
    void add(const std::string& name) {
        types_[name] = AssetType{name, [] { return std::unique_ptr<Asset>(std::make_unique<T>()); }};
    }

private:
    std::map<std::string, AssetType, std::less<>> types_;
};

// Calls a method registered for the component's type; false when there is none.
bool InvokeMethod(Component& c, std::string_view method, const MethodArgument& arg = {});

}  // namespace engine

#define LH_REGISTER_CAT2(a, b) a##b
#define LH_REGISTER_CAT(a, b) LH_REGISTER_CAT2(a, b)
// Registers a component type under its class name; the body may add methods through `t`.
#define LH_REGISTER_COMPONENT(Type, t)                                                        \
    static void LH_REGISTER_CAT(lhRegisterMethods_, Type)(::engine::ComponentRegistry::Builder<Type>&); \
    static const bool LH_REGISTER_CAT(lhRegistered_, Type) = [] {                           \
        auto b = ::engine::ComponentRegistry::instance().add<Type>(#Type);                  \
        LH_REGISTER_CAT(lhRegisterMethods_, Type)(b);                                        \
        return true;                                                                         \
    }();                                                                                     \
    static void LH_REGISTER_CAT(lhRegisterMethods_, Type)([[maybe_unused]] ::engine::ComponentRegistry::Builder<Type>& t)

// Registers an asset type under its class name.
#define LH_REGISTER_ASSET(Type)                                      \
    static const bool LH_REGISTER_CAT(lhRegisteredAsset_, Type) = [] { \
        ::engine::AssetRegistry::instance().add<Type>(#Type);          \
        return true;                                                   \
    }()
