#pragma once
// A content directory of its own per test, with probe components whose fields cover every
// kind content can set.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "tests/support/content_folder.h"
#include "tests/support/fixture.h"

namespace content_test {

std::vector<std::string>& journal();

class ContentPart : public engine::Component {
public:
    int id = 0;
    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("id", id);
    }
    void Awake() override { journal().push_back(gameObject()->name() + ".Awake"); }
};

enum class Gear { Park = 0, Drive = 1, Reverse = 2 };

struct Stop {
    std::string name;
    float distance = 0;
    engine::Handle<engine::GameObject> place;
    void Fields(engine::FieldVisitor& v) {
        v("name", name);
        v("distance", distance);
        v("place", place);
    }
};

class ContentProbe : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    std::int64_t ticks = 0;
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint;
    Gear gear = Gear::Park;
    int mask = 0;
    std::vector<int> numbers;
    std::vector<Stop> stops;
    engine::Handle<engine::GameObject> target;
    engine::Handle<ContentPart> part;
    engine::Handle<engine::Transform> anchor;
    engine::Handle<engine::Material> paint;
    engine::Handle<engine::Mesh> shape;
    std::vector<engine::Handle<engine::GameObject>> others;
    std::string targetAtAwake;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
};

class ContentTest : public testing_support::EngineTest {
protected:
    ContentTest();

    void write(const std::string& file, const std::string& text) const { folder_.write(file, text); }
    // Lists the scenes in the build list and hands them to the scene manager.
    void useScenes(const std::vector<std::string>& names);
    // Loads a scene of the build list as the game does; false when it is refused.
    bool loadScene(const std::string& name);

private:
    testing_support::TempContentFolder folder_{"content"};

protected:
    const std::filesystem::path& dir = folder_.dir;
};

}  // namespace content_test
