/*
 * Gets the road materials by letting the weather component describe its own fields to a visitor.
 * RoadMaterials finds the component by name and passes a MaterialListReader to its Fields, and the
 * reader keeps the materials it meets inside the one list it was made for.
 */
#include "game/menu/road_materials.h"

#include <string_view>

#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"

namespace game {

namespace {

// Walks a component's content fields and keeps the materials of one list field.
class MaterialListReader final : public engine::FieldVisitor {
public:
    // Keeps a view of the name and not a copy, so the text must outlive the reader; a string
    // literal does.
    explicit MaterialListReader(std::string_view list) : list_(list) {}
    std::vector<engine::Material*> found;

    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, std::int64_t&) override {}
    void field(const char*, float&) override {}
    void field(const char*, double&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, engine::Vector2&) override {}
    void field(const char*, engine::Vector3&) override {}
    void field(const char*, engine::Quaternion&) override {}
    void field(const char*, engine::Color&) override {}
    void reference(const char*, engine::ReferenceSlot& slot) override {
        // depth_ counts the lists and records now open, so a single reference field outside them
        // is skipped.
        if (depth_ == 0 || !inList_) return;
        if (auto* m = dynamic_cast<engine::Material*>(slot.get())) found.push_back(m);
    }
    std::size_t beginList(const char* name, std::size_t size) override {
        // The name is compared only at the outermost level; a list of the same name inside a
        // record or another list is not mistaken for the wanted one.
        if (depth_++ == 0) inList_ = list_ == name;
        return size;
    }
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override {
        if (--depth_ == 0) inList_ = false;
    }
    void beginRecord(const char*) override { ++depth_; }
    void endRecord() override { --depth_; }

private:
    std::string_view list_;
    int depth_ = 0;
    bool inList_ = false;
};

}  // namespace

std::vector<engine::Material*> RoadMaterials() {
    engine::Component* weather = ComponentNamed(SceneObject("Assets/Weather"), "WeatherTs");
    if (!weather) return {};
    MaterialListReader reader("RoadMaterials");
    weather->Fields(reader);
    return reader.found;
}

}  // namespace game
