// The graphics presets of the driving scene: the engine's quality level and the shaders of
// the player's truck and trailer, of the road traffic and of the road surfaces. Changes go
// to shared materials, so they reach every object that uses the same material.
#include <string>

#include "engine/app/debug.h"
#include "engine/core/scene.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/cockpit/scene_paths.h"
#include "game/menu/road_materials.h"
#include "game/menu/setting_menu_buttons.h"
#include "game/persistence/prefs.h"
#include "packages/traffic/traffic_car.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

// One row of the preset table. The name is the action that SetQuality receives, and stored is the
// shorter word kept in Prefs::Quality, which the menu reads back. Shaders are given by name and
// looked up when the preset is applied.
struct Preset {
    const char* name;
    int qualityLevel;
    bool specularHighlightsOff;
    const char* trafficTruck;
    const char* trafficCar;
    const char* trafficTrailer;
    const char* playerTrailer;
    const char* road;
    const char* stored;
};

constexpr const char* Specular = "Standard (Specular setup)";

// Medium and High use the same shaders and differ only in the engine's quality level, 3 against 6,
// and in the stored word. Low also changes the shaders and turns specular highlights off.
constexpr Preset Presets[] = {
    {"QualityLow", 0, true, "Standard", "Legacy Shaders/Diffuse", "Legacy Shaders/Diffuse", "Mobile/Diffuse",
     "Mobile/Diffuse", "Low"},
    {"QualityMedium", 3, false, "Standard", "Standard", "Standard", "Standard", Specular, "Medium"},
    {"QualityHigh", 6, false, "Standard", "Standard", "Standard", "Standard", Specular, "High"},
};

// May return null; setShader then leaves the material with the shader it has, so a missing shader
// costs one part of the preset and not the rest.
engine::Shader* shaderNamed(const char* name) {
    engine::Shader* s = engine::Shader::Find(name);
    if (!s) engine::Debug::LogWarning("The graphics preset keeps some materials as they were: there is no shader '{}'", name);
    return s;
}

void setShader(engine::Material* m, engine::Shader* shader) {
    if (m && shader) m->setShader(shader);
}

engine::Renderer* rendererAt(const engine::GameObject* root, const std::string& path) {
    return ComponentAt<engine::Renderer>(root, path);
}

// Changes only the renderer's sharedMaterial, unlike dressTruck, which goes through the whole
// sharedMaterials list.
void firstMaterialOf(const engine::GameObject* g, engine::Shader* shader) {
    if (auto* r = g ? g->GetComponent<engine::Renderer>() : nullptr) setShader(r->sharedMaterial(), shader);
}

void dressTruck(const engine::GameObject* truck, const Preset& p) {
    // The truck gets the same shader in every preset; only its highlights differ.
    engine::Shader* shader = shaderNamed(Specular);
    for (const char* part : {"Chassis/Body", "Chassis/Head"}) {
        engine::Renderer* r = rendererAt(truck, part);
        if (!r) continue;
        for (const auto& m : r->sharedMaterials) {
            if (!m) continue;
            setShader(m.get(), shader);
            // Shared materials keep their keywords from one preset to the next, so the keyword has
            // to be set both ways: without the else branch, going from Low to High would leave the
            // highlights off.
            if (p.specularHighlightsOff) m->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
            else m->DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
            m->SetFloat("_SpecularHighlights", p.specularHighlightsOff ? 0.0f : 1.0f);
        }
    }
}

void dressTraffic(const Preset& p) {
    // Looked up once before the loop, so a missing shader is logged once and not for each vehicle.
    engine::Shader* truck = shaderNamed(p.trafficTruck);
    engine::Shader* car = shaderNamed(p.trafficCar);
    engine::Shader* trailer = shaderNamed(p.trafficTrailer);
    // Inactive vehicles are included, so traffic that is switched on later already has the
    // preset's shaders.
    for (traffic::TrafficCar* vehicle : engine::Scene::FindObjectsOfType<traffic::TrafficCar>(true)) {
        if (engine::Renderer* r = rendererAt(vehicle->gameObject(), "Chassis"))
            setShader(r->sharedMaterial(), vehicle->isTruck ? truck : car);
        if (!vehicle->hasTrailer || !vehicle->trailer) continue;
        engine::GameObject* chassis = ChildAt(vehicle->trailer.get(), "Chassis");
        if (!chassis) continue;
        firstMaterialOf(chassis, trailer);
        // Covers the direct children of the trailer's chassis only; anything nested deeper keeps
        // its shader.
        for (engine::Transform* part : chassis->transform()->children()) firstMaterialOf(part->gameObject(), trailer);
    }
}

void dressPlayerTrailer(const Preset& p) {
    engine::GameObject* body = ChildAt(engine::Scene::FindWithTag("Trailer"), "Chassis/Body");
    if (!body) return;
    engine::Shader* shader = shaderNamed(p.playerTrailer);
    firstMaterialOf(body, shader);
    // Only children with a MeshRenderer are changed here; other kinds of renderer keep their
    // shader.
    for (engine::Transform* part : body->transform()->children())
        if (auto* r = part->gameObject()->GetComponent<engine::MeshRenderer>()) setShader(r->sharedMaterial(), shader);
}

void dressRoads(const Preset& p) {
    engine::Shader* shader = shaderNamed(p.road);
    for (engine::Material* m : RoadMaterials()) setShader(m, shader);
}

}  // namespace

// The name must match a row exactly; any other name returns before the scene or Prefs are touched.
// The stored word is written last, after the preset has been applied.
void SettingMenuButtons::SetQuality(std::string quality) {
    const Preset* preset = nullptr;
    for (const Preset& p : Presets)
        if (quality == p.name) preset = &p;
    if (!preset) return;
    auto* truck = engine::Scene::FindObjectOfType<vehicle::CarController>();
    // The high preset is only ever applied to a scene with the player's truck in it.
    if (!truck && quality == "QualityHigh") return;
    engine::QualitySettings::SetQualityLevel(preset->qualityLevel);
    if (truck) dressTruck(truck->gameObject(), *preset);
    dressTraffic(*preset);
    dressPlayerTrailer(*preset);
    dressRoads(*preset);
    Prefs::Quality = preset->stored;
}

}  // namespace game
