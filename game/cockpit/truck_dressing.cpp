/*
 * DressTruck paints first and then fills the three item mounts one after another, reading colours
 * and item numbers from Prefs. The model name serves to find an item's placement in the Custom
 * tables. A missing renderer, mount or item is logged and ends that step alone, so the remaining
 * steps still run.
 */
#include "game/cockpit/truck_dressing.h"

#include <span>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"

namespace game {

namespace {

constexpr const char* detailSlot = "_DetailAlbedoMap";

// A null result is meaningful: setting it clears the detail slot.
engine::Texture* paint(const std::string& colour) {
    return colour == "Grey" ? nullptr : engine::Resources::Load<engine::Texture>("Truck/Colors/" + colour);
}

void paintBodyAndCab(engine::GameObject* truck) {
    auto* body = ComponentAt<engine::Renderer>(truck, "Chassis/Body");
    auto* head = ComponentAt<engine::Renderer>(truck, "Chassis/Head");
    if (!body || !head || !head->sharedMaterial()) {
        engine::Debug::LogError(truck->name() + ": no Chassis/Body and Chassis/Head renderers to paint");
        return;
    }
    std::string top = Prefs::TruckTopColor, bottom = Prefs::TruckBottomColor;
    // With top Red and bottom Blue, the body's own material gets Blue and the shared one gets Red
    // below. With both Red, the body takes over the cab's material and the single write below
    // colours both.
    if (bottom != top) {
        if (engine::Material* own = body->material()) own->SetTexture(detailSlot, paint(bottom));
    } else {
        body->setSharedMaterial(head->sharedMaterial());  // one paint over body and cab
    }
    // This edits the shared material itself, so any other renderer using it changes colour too.
    head->sharedMaterial()->SetTexture(detailSlot, paint(top));
}

// The mount is emptied before the item is loaded, so item 0 and an unknown item number both leave
// it bare.
void fitItem(engine::GameObject* truck, const std::string& model, const char* mount, const char* slot,
             std::span<const Custom::UpgradePos> table, int item) {
    engine::GameObject* point = ChildAt(truck, mount);
    if (!point) {
        engine::Debug::LogError(truck->name() + ": no item mount " + mount);
        return;
    }
    // Out of sight at once; destruction comes at the end of the frame.
    auto old = point->transform()->children();
    // The loop runs over a list taken beforehand, since detaching changes the mount's children.
    // Detaching also means that code reading the mount later in this frame finds just the new
    // item.
    for (engine::Transform* c : old) {
        c->gameObject()->SetActive(false);
        c->SetParent(nullptr);
        engine::Destroy(c->gameObject());
    }
    if (item == 0) return;
    // Slot "Top" with item 2 gives "Truck/Upgrade/Top/2".
    std::string path = std::string("Truck/Upgrade/") + slot + "/" + std::to_string(item);
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) {
        engine::Debug::LogError("no decoration item " + path);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(original, point->transform());
    Custom::PlaceItem(table, model, item, *copy->transform());
}

}  // namespace

void DressTruck(engine::GameObject* truck, const std::string& model) {
    if (!truck) return;
    paintBodyAndCab(truck);
    fitItem(truck, model, "Chassis/Upgrade/Middle", "Middle", Custom::MiddleItemsPos, Prefs::TruckMiddleItem);
    fitItem(truck, model, "Chassis/Upgrade/Bottom", "Bottom", Custom::BottomItemsPos, Prefs::TruckBottomItem);
    // The top mount sits under the cab and the other two under the chassis, which is why mount
    // path and slot name are passed separately.
    fitItem(truck, model, "Chassis/Head/Upgrade/Top", "Top", Custom::TopItemsPos, Prefs::TruckTopItem);
}

}  // namespace game
