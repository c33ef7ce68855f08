/*
 * Turns JSON records into objects of a scene without setting component fields straight away.
 * Building walks the record tree, creates or instantiates each object, applies its name, tag,
 * layer and active state, and queues every record of component fields with its target. Setting the
 * fields then works through that queue in order, when all objects exist and paths can be resolved.
 * The queue points into the JSON document, so the document must stay alive and unchanged until the
 * second pass ends. Errors are thrown as ContentError, and the collected roots let the caller
 * remove what was already made.
 */
#include "engine/content/object_builder.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/content/json_file.h"
#include "engine/core/layers.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using nlohmann::json;

namespace {

const char* const objectKeys[] = {"name", "tag", "layer", "active", "transform", "rect", "components", "children"};

// "template" is accepted only on an instance or an override; elsewhere it counts as an unknown
// key.
bool isObjectKey(const std::string& key, bool instance) {
    if (instance && key == "template") return true;
    return std::find_if(std::begin(objectKeys), std::end(objectKeys), [&](const char* k) { return key == k; }) !=
           std::end(objectKeys);
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string shown, Scene& scene) : shown_(std::move(shown)), scene_(scene) {}

void ObjectBuilder::fail(const GameObject* go, const std::string& message) const {
    throw ContentError(shown_ + ": " + (go ? go->path() + ": " : "") + message);
}

GameObject* ObjectBuilder::build(const json& desc, Transform* parent, const std::string& defaultName) {
    // The object does not exist yet, so early errors are reported against its parent, or the file
    // alone for a root.
    GameObject* context = parent ? parent->gameObject() : nullptr;
    if (!desc.is_object()) fail(context, "an object is a record, got " + DescribeJson(desc));
    GameObject* go = nullptr;
    if (auto t = desc.find("template"); t != desc.end()) {
        if (!t->is_string()) fail(context, "\"template\" expects a resource path");
        go = instantiate(t->get<std::string>(), parent, context);
    } else {
        go = GameObject::Create(defaultName, &scene_);
        if (parent) go->transform()->SetParent(parent, false);
        else roots_.push_back(go);
    }
    describe(desc, go, desc.contains("template"));
    return go;
}

GameObject* ObjectBuilder::instantiate(const std::string& path, Transform* parent, GameObject* context) {
    std::string error;
    GameObject* tpl = Resources::LoadTemplate(path, error);
    if (!error.empty()) {
        // The innermost file of a loop says which templates form it; the outer ones pass it on.
        if (error.rfind("resources/", 0) == 0) throw ContentError(error);
        if (error.find("contains itself") != std::string::npos) {
            // With A and B being built and B naming A, this gives "A -> B -> A".
            std::string loop;
            for (const std::string& t : TemplatesBeingBuilt()) loop += t + " -> ";
            fail(context, "\"template\": '" + path + "' contains itself: " + loop + path);
        }
        fail(context, "\"template\": " + error);
    }
    if (!tpl) fail(context, "\"template\": no template '" + path + "'");
    // The copy goes into the scene being built, which is not live: nothing wakes yet.
    Runtime* rt = Runtime::current();
    // The active scene is switched only for the copy and put back straight after, so the rest of
    // the program keeps the scene it had.
    Scene* active = rt->activeScene();
    rt->setActiveScene(&scene_);
    GameObject* copy = Instantiate(tpl, parent);
    rt->setActiveScene(active);
    copy->setName(tpl->name());
    if (!parent) roots_.push_back(copy);
    return copy;
}

void ObjectBuilder::describe(const json& desc, GameObject* go, bool overriding) {
    // The name comes first because later messages, and the places noted for pass two, contain the
    // object's path.
    if (auto n = desc.find("name"); n != desc.end()) {
        if (!n->is_string() || n->get<std::string>().empty()) fail(go, "\"name\" expects text");
        go->setName(n->get<std::string>());
    }
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!isObjectKey(it.key(), overriding)) fail(go, "unknown key '" + it.key() + "'");
    if (auto t = desc.find("tag"); t != desc.end()) {
        if (!t->is_string()) fail(go, "\"tag\" expects text");
        go->setTag(t->get<std::string>());
    }
    if (auto l = desc.find("layer"); l != desc.end()) {
        // Stays -1 for a kind that is not handled, such as 2.5, and so is refused below. Parsed
        // numbers without a minus sign are unsigned, so the signed case is a negative one. Large
        // values become 32 before any narrowing: 4294967296 is refused instead of wrapping to
        // layer 0.
        int layer = -1;
        if (l->is_string()) layer = LayerMask::NameToLayer(l->get<std::string>());
        else if (l->is_number_integer() && !l->is_number_unsigned()) layer = l->get<std::int64_t>() < 0 ? -1 : 32;
        else if (l->is_number_unsigned()) layer = l->get<std::uint64_t>() > 31 ? 32 : l->get<int>();
        if (layer < 0 || layer > 31) fail(go, "unknown layer " + l->dump() + " (layers are 0..31 or a layer name)");
        go->setLayer(layer);
    }
    if (auto a = desc.find("active"); a != desc.end()) {
        if (!a->is_boolean()) fail(go, "\"active\" expects true or false");
        go->SetActive(a->get<bool>());
    }
    // Transform kinds first: they replace the transform that later notes point at.
    if (auto r = desc.find("rect"); r != desc.end()) {
        const ComponentType* type = ComponentRegistry::instance().find("RectTransform");
        if (!type) fail(go, "unknown component type 'RectTransform'");
        if (go->transform()->typeName() != "RectTransform") go->AddComponent(type->create());
        note(go->transform(), *r, go, "RectTransform");
    }
    if (auto c = desc.find("components"); c != desc.end()) addComponents(*c, go, overriding);
    // Noted after the components, since an entry there can still replace the transform. Fields are
    // set in the order noted, so where "rect" and "transform" give the same field, "transform"
    // wins.
    if (auto t = desc.find("transform"); t != desc.end()) note(go->transform(), *t, go, "transform");

    if (auto kids = desc.find("children"); kids != desc.end()) {
        if (!kids->is_array()) fail(go, "\"children\" expects a list");
        for (auto& child : *kids) {
            Transform* match = nullptr;
            // Only a child without its own "template" can override one that is there, and the
            // first child of that name is taken. An entry that is not a record goes on to build,
            // which refuses it.
            if (overriding && child.is_object() && !child.contains("template"))
                if (auto n = child.find("name"); n != child.end() && n->is_string())
                    for (Transform* t : go->transform()->children())
                        if (t->gameObject()->name() == n->get<std::string>()) {
                            match = t;
                            break;
                        }
            if (match) describe(child, match->gameObject(), true);
            else build(child, go->transform());
        }
    }
}

void ObjectBuilder::addComponents(const json& list, GameObject* go, bool overriding) {
    if (!list.is_array()) fail(go, "\"components\" expects a list");
    for (auto& entry : list) {
        if (!entry.is_object() || entry.size() != 1)
            fail(go, "a component is a record of one key, its type: {\"Camera\": {fields}}");
        std::string name = entry.begin().key();
        const ComponentType* type = ComponentRegistry::instance().find(name);
        if (!type) fail(go, "unknown component type '" + name + "'");

        // The transform is reused whenever the entry names its type, as an object already has one.
        // On a template copy the first component of the type is reused; on a new object each other
        // entry adds a component, so two entries of one type make two.
        Component* target = nullptr;
        if (go->transform()->typeName() == name) {
            target = go->transform();
        } else if (overriding) {
            for (auto& c : go->components())
                if (c->typeName() == name) {
                    target = c.get();
                    break;
                }
        }
        if (!target) target = go->AddComponent(type->create());
        note(target, entry.begin().value(), go, name);
    }
}

// Keeps only the address of fields, not a copy. The place is written out now, so messages show the
// path the object had in pass one.
void ObjectBuilder::note(Component* c, const json& fields, GameObject* go, const std::string& type) {
    if (!fields.is_object()) fail(go, type + ": expects a record of fields, got " + DescribeJson(fields));
    pending_.push_back({c, &fields, shown_ + ": " + go->path() + ": " + type});
}

void ObjectBuilder::setFields(const ContentScope& scope) {
    for (auto& p : pending_) {
        FieldReader(*p.fields, &scope, p.where).read(*p.target);
        // Checked after the read, because the tests look at the values the component ended up
        // with. The first failure throws and leaves the remaining fields unset.
        checkValues(p);
    }
    pending_.clear();
}

// Values of the right kind that the engine still cannot use: a body without mass, an
// object squashed flat. Only what the content itself sets is checked.
void ObjectBuilder::checkValues(const Pending& p) const {
    auto refuse = [&](const char* field, const std::string& why) {
        throw ContentError(p.where + ": field '" + field + "': " + why);
    };
    if (auto* body = dynamic_cast<const Rigidbody*>(p.target); body && p.fields->contains("mass") && !(body->mass > 0))
        refuse("mass", "expects a mass above 0, got " + p.fields->at("mass").dump());
    if (auto* t = dynamic_cast<const Transform*>(p.target); t && p.fields->contains("scale")) {
        Vector3 s = t->localScale();
        if (s.x == 0 || s.y == 0 || s.z == 0) refuse("scale", "a scale of 0 flattens the object to nothing");
    }
}

// One list shared by the whole program and made on first use. Callers get a reference, so what
// they add or remove shows up in the loop message above.
std::vector<std::string>& TemplatesBeingBuilt() {
    static std::vector<std::string> paths;
    return paths;
}

// Takes roots only; listing a child as well would destroy it twice.
void DestroyBuilt(const std::vector<GameObject*>& roots) {
    for (GameObject* g : roots) DestroyImmediate(g);
}

}  // namespace engine
