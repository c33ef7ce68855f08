// Traffic as the map content describes it: lanes with waypoints and links, vehicle
// templates, and the spawner under "Truck/Camera" moved onto the truck at start.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using engine::SceneManager;
using traffic::TrafficCar;
using traffic::TrafficLane;

namespace {

// Writes a small map and two vehicle templates as JSON files, loads them through the real content
// source and checks the traffic that results. The fixture points the engine's global content
// directory at a temporary folder and puts the old one back afterwards. A test writes its
// resources and scene first and then calls load, which adds the scene list and loads the scene.
// The spawner is then moved onto the truck before the engine steps, so that cars appear around the
// truck.
class TrafficContent : public testing_support::EngineTest {
protected:
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files. The old directory has to be read before it is replaced.
    TrafficContent() {
        dir = std::filesystem::temp_directory_path() / ("longhaul-traffic-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previousContent = engine::Resources::contentDirectory();
        engine::Resources::setContentDirectory(dir.string());
    }
    ~TrafficContent() override {
        // The setting is global and outlives this fixture, so it is restored before the folder it
        // points to is deleted.
        engine::Resources::setContentDirectory(previousContent);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& file, const std::string& text) {
        auto path = dir / file;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a later load reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    bool load(const std::string& scene) {
        // The list holds just this scene, which is why index 0 below is the right one. The scene's
        // own file must already have been written.
        write("scenes.json", "{\"scenes\": [\"" + scene + "\"]}");
        std::string error;
        auto source = engine::ContentScenes::Open(error);
        if (!source) return false;
        SceneManager::setSource(source);
        return SceneManager::LoadSceneNow(0);
    }

    std::filesystem::path dir;
    std::string previousContent;
};

// One road piece: a lane each way along z from 0 to 600, the southbound one listing the
// same waypoints north-going and running Backward (direction 1).
constexpr const char* kMain = R"({"objects": [
  {"name": "Map", "children": [{"name": "Road1", "children": [
    {"name": "NorthLane", "components": [{"TrafficLane": {"speedLimit": 70, "width": 3.5}}],
     "children": [{"name": "W0", "transform": {"position": [1.75, 0, 0]}},
                  {"name": "W1", "transform": {"position": [1.75, 0, 300]}},
                  {"name": "W2", "transform": {"position": [1.75, 0, 600]}}]},
    {"name": "SouthLane", "components": [{"TrafficLane": {"direction": 1, "speedLimit": 70,
       "next": [{"path": "Map/Road1/NorthLane", "component": "TrafficLane"}]}}],
     "children": [{"name": "W0", "transform": {"position": [-1.75, 0, 0]}},
                  {"name": "W1", "transform": {"position": [-1.75, 0, 600]}}]}]}]},
  {"name": "Truck", "children": [
    {"name": "Camera", "children": [{"name": "TrafficSpawner", "transform": {"position": [0, 3, -9]},
      "components": [{"TrafficSpawner": {"maxCars": 6, "spawnRadius": 250, "minSpawnDistance": 80,
        "despawnDistance": 350, "carTemplates": [{"template": "Traffic/Sedan"}, {"template": "Traffic/Semi"}]}}]}]},
    {"name": "Renault", "transform": {"position": [8, 0, 100]}}]}
]})";

}  // namespace

TEST_F(TrafficContent, LanesTemplatesAndTheSpawnerFromContentMakeTraffic) {
    // The bodies the quality presets re-shade: "Chassis" of the car and of its trailer.
    write("resources/Traffic/Paint.json", R"({"Material": {"shader": "Standard"}})");
    // This fragment is spliced in three times: into the sedan, the semi and the semi's trailer.
    // Each body therefore has a child named "Chassis", which the paint check below looks up by
    // name.
    const std::string chassis = R"({"name": "Chassis", "components": [
        {"MeshFilter": {"mesh": {"Mesh": {"shape": "box", "size": [2, 1.5, 4.4]}}}},
        {"MeshRenderer": {"materials": ["Traffic/Paint"]}}]})";
    write("resources/Traffic/Sedan.json", R"({"name": "Sedan",
      "components": [{"TrafficCar": {"maxSpeed": 100, "length": 4.4}}],
      "children": [)" + chassis + R"(, {"name": "Player Sensor"}]})");
    write("resources/Traffic/Semi.json", R"({"name": "Semi",
      "components": [{"TrafficCar": {"isTruck": true, "hasTrailer": true, "trailer": "Trailer",
                       "length": 6, "trailerOffset": 9, "trailerLength": 13.6, "maxSpeed": 80}}],
      "children": [)" + chassis + R"(, {"name": "Trailer", "children": [)" + chassis + R"(]}]})");
    write("scenes/Main.json", kMain);
    // The message is evaluated only when the load fails, so reading the last captured log entry
    // does not need an entry on success.
    ASSERT_TRUE(load("Main")) << engine::Debug::captured().back().text;

    // As the driving scene's start-up does it: onto the truck, at its origin.
    GameObject* truck = GameObject::Find("Truck/Renault");
    GameObject* spawner = GameObject::Find("Truck/Camera/TrafficSpawner");
    ASSERT_TRUE(truck && spawner);
    // Reparenting alone does not put the spawner at the truck, because its content position
    // belongs to the camera; the zero local position does. It ends up at the truck's place, (8, 0,
    // 100), within reach of both lanes.
    spawner->transform()->SetParent(truck->transform());
    spawner->transform()->setLocalPosition({0, 0, 0});
    step(30);

    GameObject* container = GameObject::Find("TrafficCarsContainer");
    ASSERT_NE(container, nullptr);
    const auto cars = container->GetComponentsInChildren<TrafficCar>(true);
    // This is the spawner's maxCars. The cars on the road are counted separately, since a car can
    // exist without standing on a lane.
    ASSERT_EQ(cars.size(), 6u);
    int onRoad = 0, semis = 0;
    for (TrafficCar* c : cars) {
        onRoad += c->onRoad() ? 1 : 0;
        // Gives null when the body, its chassis or the renderer is missing, so a broken template
        // shows up as a failed expectation and not as a crash.
        auto paintOf = [](engine::Transform* body) {
            auto* r = body && body->Find("Chassis") ? body->Find("Chassis")->GetComponent<engine::MeshRenderer>() : nullptr;
            return r ? r->sharedMaterial() : nullptr;
        };
        EXPECT_NE(paintOf(c->transform()), nullptr);
        if (c->hasTrailer) {
            ++semis;
            EXPECT_TRUE(c->isTruck);
            // Each semi must own the trailer it refers to; a reference left pointing at the
            // template or at another car would have a different parent.
            EXPECT_EQ(c->trailer->transform()->parent(), c->transform());
            EXPECT_NE(paintOf(c->trailer->transform()), nullptr);
        }
        EXPECT_NE(c->transform()->Find("Player Sensor"), nullptr);
    }
    // Six cars shared evenly between two templates make three of each.
    EXPECT_EQ(semis, 3);
    EXPECT_EQ(onRoad, 6);
    EXPECT_EQ(TrafficLane::ActiveLanes().size(), 2u);
    EXPECT_EQ(engine::Debug::count(engine::LogLevel::Warning), 0);

    // A truck swap tells every car of the container to refresh: all stand, still on the road.
    for (engine::Transform* child : container->transform()->children()) child->gameObject()->SendMessage("Refresh");
    // The pointers were collected before the refresh and are used again here, so a refresh has to
    // reset the cars in place and not replace them.
    for (TrafficCar* c : cars) {
        EXPECT_TRUE(c->onRoad());
        EXPECT_EQ(c->speed(), 0);
    }
}
