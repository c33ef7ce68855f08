/*
 * Runs a truck's customisation preview: shows a display model on a separate stage, lets items and
 * paint be tried on it, and keeps a running total. SetTruck comes first, because it fills the
 * truck, truckName and the selections that the other methods use. Item picks go through choose and
 * paint picks through paint; both change the preview, adjust total and end in SetPrice. Nothing
 * reaches Prefs until ApplyChanges, which charges the total and stores the choices. OnDisable puts
 * back the scene's reflection intensity and hides the stage.
 */
#include "game/garage/truck_detail.h"

#include <charconv>

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/display_model.h"
#include "game/garage/garage_ui.h"
#include "game/garage/stage_camera.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"

namespace game {

namespace {

constexpr const char* Slots[] = {"Middle", "Bottom", "Top"};  // the order items are fitted and stored in
constexpr const char* DetailSlot = "_DetailAlbedoMap";

// Any name other than Top and Middle counts as Bottom, here and in the other slot helpers, so a
// misspelt slot silently acts on Bottom.
const char* mountOf(const std::string& slot) {
    return slot == "Top" ? "Chassis/Head/Upgrade/Top" : slot == "Middle" ? "Chassis/Upgrade/Middle" : "Chassis/Upgrade/Bottom";
}

std::span<const Custom::UpgradePos> tableOf(const std::string& slot) {
    if (slot == "Top") return Custom::TopItemsPos;
    if (slot == "Middle") return Custom::MiddleItemsPos;
    return Custom::BottomItemsPos;
}

bool bought(const std::string& slot, const std::string& truck, int item) {
    if (slot == "Top") return Prefs::GetBoughtTopItem(truck, item);
    if (slot == "Middle") return Prefs::GetBoughtMiddleItem(truck, item);
    return Prefs::GetBoughtBottomItem(truck, item);
}

void markBought(const std::string& slot, const std::string& truck, int item) {
    if (slot == "Top") Prefs::SetBoughtTopItem(truck, item);
    else if (slot == "Middle") Prefs::SetBoughtMiddleItem(truck, item);
    else Prefs::SetBoughtBottomItem(truck, item);
}

bool isOption(const std::string& name) { return name != "Remove" && name != "Close"; }

// The whole name must be a number: "12" gives 12, while "12a", an empty name or a number too large
// for int gives 0, the value used for no item.
int itemNumber(const std::string& name) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

void setLayer(engine::GameObject* g, int layer) {
    g->setLayer(layer);
    for (engine::Transform* c : g->transform()->children()) setLayer(c->gameObject(), layer);
}

// The preview's own copy of a part's material, so painting it leaves the driven truck alone.
engine::Material* previewMaterial(engine::GameObject* model, const char* part) {
    auto* r = ComponentAt<engine::Renderer>(model, part);
    return r ? r->material() : nullptr;
}

// Grey has no texture of its own: null clears the detail map, leaving the material without paint.
engine::Texture* paintTexture(const std::string& color) {
    return color == "Grey" ? nullptr : engine::Resources::Load<engine::Texture>("Truck/Colors/" + color);
}

}  // namespace

void TruckDetail::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("truck", truck);
    v("truckName", truckName);
    v("total", total);
    v("refIntencity", refIntencity);
    v("selectedHeadColor", selectedHeadColor);
    v("selectedBottomColor", selectedBottomColor);
    v("bottomPriceAdded", bottomPriceAdded);
    v("topPriceAdded", topPriceAdded);
    v("selectedMiddle", selectedMiddle);
    v("selectedBottom", selectedBottom);
    v("selectedTop", selectedTop);
    v("TopPrice", TopPrice);
    v("MiddlePrice", MiddlePrice);
    v("BottomPrice", BottomPrice);
}

engine::GameObject* TruckDetail::stage() const { return SceneObject("Assets/TruckDetail"); }

// Returns a reference, so callers both read and assign the slot's item number; 0 means the slot is
// empty.
int& TruckDetail::selection(const std::string& slot) {
    return slot == "Top" ? selectedTop : slot == "Middle" ? selectedMiddle : selectedBottom;
}

// The part of total that this slot accounts for; it stays 0 while the chosen item is already
// owned.
float& TruckDetail::pending(const std::string& slot) {
    return slot == "Top" ? TopPrice : slot == "Middle" ? MiddlePrice : BottomPrice;
}

// Remove and Close sit among the numbered options but are skipped, as only options carry a
// Selected mark.
void TruckDetail::clearMarks(const std::string& slot) {
    engine::GameObject* options = ChildAt(gameObject(), "Options/" + slot);
    if (!options) return;
    for (engine::Transform* o : options->transform()->children())
        if (isOption(o->gameObject()->name())) SetActiveAt(o->gameObject(), "Selected", false);
}

// Opens the page. The preview is rebuilt only when the driven truck has changed since the last
// visit; otherwise the model, selections and total stay as they were left. The ownership labels
// are refreshed either way.
void TruckDetail::SetTruck() {
    engine::GameObject* stageRoot = stage();
    if (!stageRoot) {
        engine::Debug::LogWarning("{}: the scene has no Assets/TruckDetail stage", gameObject()->path());
        return;
    }
    stageRoot->SetActive(true);
    auto* view = ComponentAt<engine::RawImage>(gameObject(), "Preview");
    auto* surface = view ? dynamic_cast<engine::RenderTexture*>(view->texture.get()) : nullptr;
    if (surface && !surface->IsCreated()) surface->Create();
    // Saved only on the first call of a visit. With a scene value of 0.6, a second call while the
    // page is open would otherwise save the 1 set below, and OnDisable would restore the wrong
    // value.
    if (!opened_) refIntencity = engine::RenderSettings::reflectionIntensity();
    opened_ = true;
    engine::RenderSettings::setReflectionIntensity(1);

    const std::string current = Prefs::CurrentTruck;
    if (truckName != current) {
        // Collected first, because detaching a model changes the child list being walked.
        std::vector<engine::GameObject*> old;
        for (engine::Transform* c : stageRoot->transform()->children())
            if (c->gameObject()->name().find("Clone") != std::string::npos) old.push_back(c->gameObject());
        for (engine::GameObject* g : old) {
            g->SetActive(false);
            g->transform()->SetParent(nullptr);
            engine::Destroy(g);
        }
        truckName = current;
        // The "(Clone)" suffix is what the search above looks for, so the next rebuild finds this
        // model and removes it.
        truck = MakeDisplayModel("Truck/" + current, stageRoot->transform(), current + "(Clone)", "Upgrade");
        if (auto* camera = ComponentAt<StageCamera>(stageRoot, "Camera"); camera && truck) {
            camera->target = truck->transform();
            camera->Place();
        }
        if (truck) {
            if (engine::Material* body = previewMaterial(truck.get(), "Chassis/Body"))
                body->SetTexture(DetailSlot, paintTexture(Prefs::TruckBottomColor));
            if (engine::Material* head = previewMaterial(truck.get(), "Chassis/Head"))
                head->SetTexture(DetailSlot, paintTexture(Prefs::TruckTopColor));
        }
        selectedHeadColor = selectedBottomColor = "";
        for (const char* slot : Slots) clearMarks(slot);
        // Cleared before the stored items are fitted, since InstiateItem writes the selection;
        // clearing afterwards would lose them.
        selectedMiddle = selectedBottom = selectedTop = 0;
        // Fitted through InstiateItem and not choose, so items the truck already wears add nothing
        // to the price.
        if (Prefs::TruckMiddleItem != 0) InstiateItem(Prefs::TruckMiddleItem, "Middle");
        if (Prefs::TruckBottomItem != 0) InstiateItem(Prefs::TruckBottomItem, "Bottom");
        if (Prefs::TruckTopItem != 0) InstiateItem(Prefs::TruckTopItem, "Top");
        bottomPriceAdded = topPriceAdded = false;
        TopPrice = MiddlePrice = BottomPrice = 0;
        total = 0;
        SetPrice();
    }
    // Outside the rebuild above, so items bought on the last visit to the same truck now show
    // Owned in place of Price.
    for (const char* slot : Slots) {
        engine::GameObject* options = ChildAt(gameObject(), std::string("Options/") + slot);
        if (!options) continue;
        for (engine::Transform* o : options->transform()->children()) {
            const std::string& name = o->gameObject()->name();
            if (!isOption(name)) continue;
            const bool owned = bought(slot, truckName, itemNumber(name));
            SetActiveAt(o->gameObject(), "Price", !owned);
            SetActiveAt(o->gameObject(), "Owned", owned);
        }
    }
    // The starting truck keeps its factory paint.
    SetActiveAt(gameObject(), "Colors", truckName != "Renault");
    gameObject()->SetActive(true);
}

// Fits one item on the preview and marks its option, without touching prices. The mount is emptied
// first, so a slot holds one item at a time. A missing mount or item is logged and ends the call
// early.
void TruckDetail::InstiateItem(int item, const std::string& type) {
    engine::GameObject* mount = truck ? ChildAt(truck.get(), mountOf(type)) : nullptr;
    if (!mount) {
        engine::Debug::LogWarning("{}: the preview has no {} mount", gameObject()->path(), mountOf(type));
        return;
    }
    garage::DestroyChildren(mount);
    const std::string path = "Truck/Upgrade/" + type + "/" + std::to_string(item);
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) {
        engine::Debug::LogWarning("{}: there is no decoration item {}", gameObject()->path(), path);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(original, mount->transform());
    // A layer lookup that comes back negative falls to layer 0, and the children get the same
    // layer as the item itself.
    setLayer(copy, std::max(0, engine::LayerMask::NameToLayer("Upgrade")));
    // Without a placement row for this truck the item sits as its template does and the
    // slot keeps what it had.
    if (Custom::PlaceItem(tableOf(type), Prefs::CurrentTruck.get(), item, *copy->transform())) selection(type) = item;
    clearMarks(type);
    SetActiveAt(gameObject(), "Options/" + type + "/" + std::to_string(item) + "/Selected", true);
    SetActiveAt(gameObject(), "Options/" + type + "/Remove", true);
}

// Fits the item, then swaps the slot's old price for the new one. With a total of 800, of which
// 300 is for this slot, picking an unowned item at 500 gives 800 - 300 + 500 = 1000; picking an
// owned one gives 500.
void TruckDetail::choose(int item, const std::string& slot) {
    InstiateItem(item, slot);
    float& price = pending(slot);
    total -= price;
    price = 0;
    if (!bought(slot, truckName, item)) {
        // The price comes from the option's own label, so the text on the page is the amount
        // charged. An option without that label costs 0.
        auto* label = ComponentAt<engine::Text>(gameObject(), "Options/" + slot + "/" + std::to_string(item) + "/Price");
        price = label ? garage::ParsePrice(label->text) : 0;
        total += price;
    }
    SetPrice();
}

void TruckDetail::InstiateTop(int item) { choose(item, "Top"); }
void TruckDetail::InstiateMiddle(int item) { choose(item, "Middle"); }
void TruckDetail::InstiateBottom(int item) { choose(item, "Bottom"); }

void TruckDetail::RemoveSelection(const std::string& type) {
    // Checked here because the slot helpers would take an unknown name for Bottom and empty the
    // wrong slot.
    if (type != "Top" && type != "Middle" && type != "Bottom") {
        engine::Debug::LogWarning("{}: there is no decoration slot '{}'", gameObject()->path(), type);
        return;
    }
    // Must run before pending is zeroed, or the removed item's price would stay in total.
    total -= pending(type);
    pending(type) = 0;
    SetPrice();
    clearMarks(type);
    if (selection(type) != 0) {
        if (truck) garage::DestroyChildren(ChildAt(truck.get(), mountOf(type)));
        selection(type) = 0;
    }
    SetActiveAt(gameObject(), "Options/" + type + "/Remove", false);
}

// Paints one part and charges PaintFee at most once for it, however many colours are tried. With
// Red stored, Blue adds 500, Green after it adds nothing, and going back to Red takes the 500 off
// again.
void TruckDetail::paint(const char* part, const std::string& color) {
    const bool cab = std::string(part) == "Chassis/Head";
    if (truck)
        if (engine::Material* m = previewMaterial(truck.get(), part)) m->SetTexture(DetailSlot, paintTexture(color));
    (cab ? selectedHeadColor : selectedBottomColor) = color;
    // Compared with the saved colour and not the last one tried, so only a real change of paint
    // costs money.
    const std::string stored = cab ? Prefs::TruckTopColor.get() : Prefs::TruckBottomColor.get();
    bool& fee = cab ? topPriceAdded : bottomPriceAdded;
    if (color != stored) {
        if (!fee) total += PaintFee;
        fee = true;
    } else if (fee) {
        total -= PaintFee;
        fee = false;
    }
    SetPrice();
}

void TruckDetail::ChangeHeadColor(const std::string& color) { paint("Chassis/Head", color); }
void TruckDetail::ChangeColor(const std::string& color) { paint("Chassis/Body", color); }

// Only writes total into the Apply label and the confirmation question; callers must have adjusted
// total beforehand.
void TruckDetail::SetPrice() {
    const std::string money = TsTools::MoneyStr(total);
    garage::SetText(gameObject(), "Apply/Text", "总花费 : " + money);
    garage::SetText(gameObject(), "Sure/Bg/Text", "您确定吗? 你想要花费 " + money + "来应用这些改变吗 ?");
}

// Charges and stores the choices, redresses the driven truck and closes the page. Too little money
// swaps the question for the NoMoney panel and changes nothing else; a balance exactly equal to
// the total is enough.
void TruckDetail::ApplyChanges() {
    if (Prefs::Money < total) {
        SetActiveAt(gameObject(), "Sure", false);
        SetActiveAt(gameObject(), "NoMoney", true);
        return;
    }
    {
        // The choices, the items' bought flags and the charge are saved together or not at all.
        engine::SettingsTransaction purchase;
        // An empty string means no colour was picked, so the stored paint is kept.
        if (!selectedBottomColor.empty()) Prefs::TruckBottomColor = selectedBottomColor;
        if (!selectedHeadColor.empty()) Prefs::TruckTopColor = selectedHeadColor;
        for (const char* slot : Slots) {
            // Zero is stored too, so a removed item is still gone when the preview is next
            // rebuilt; only a fitted item is marked bought.
            const int item = selection(slot);
            if (std::string(slot) == "Top") Prefs::TruckTopItem = item;
            else if (std::string(slot) == "Middle") Prefs::TruckMiddleItem = item;
            else Prefs::TruckBottomItem = item;
            if (item != 0) markBought(slot, truckName, item);
        }
        Prefs::Money = Prefs::Money - total;
        Prefs::MoneySpent = Prefs::MoneySpent + total;
    }
    // Runs after the block above has closed the transaction, so the purchase is complete before
    // the driven truck is dressed.
    if (Init* init = SceneController()) init->SetUpgrade();
    if (engine::GameObject* s = stage()) s->SetActive(false);
    engine::Transform* page = transform()->parent();
    engine::Transform* menu = page ? page->parent() : nullptr;
    garage::SetText(menu ? menu->gameObject() : nullptr, "Navigation/Panel/Profile/Panel/Balance",
                    TsTools::MoneyStr(Prefs::Money));
    // The labels are rewritten now because SetTruck does not call SetPrice when the same truck is
    // opened again.
    total = 0;
    SetPrice();
    selectedHeadColor = selectedBottomColor = "";
    SetActiveAt(gameObject(), "Sure", false);
    gameObject()->SetActive(false);
    // Reset along with total. A leftover TopPrice of 300 would take the next total from 0 to -300,
    // and a leftover fee flag would let the next new colour go uncharged.
    bottomPriceAdded = topPriceAdded = false;
    TopPrice = MiddlePrice = BottomPrice = 0;
}

// Restores the intensity only if SetTruck saved one, so a page that was never opened leaves the
// scene's value alone. SetTruck switches the page back on as its last step.
void TruckDetail::OnDisable() {
    if (opened_) engine::RenderSettings::setReflectionIntensity(refIntencity);
    opened_ = false;
    if (engine::GameObject* s = stage()) s->SetActive(false);
    gameObject()->SetActive(false);
}

LH_REGISTER_COMPONENT(TruckDetail, t) {
    t.method("SetTruck", &TruckDetail::SetTruck);
    t.method("InstiateTop", &TruckDetail::InstiateTop);
    t.method("InstiateMiddle", &TruckDetail::InstiateMiddle);
    t.method("InstiateBottom", &TruckDetail::InstiateBottom);
    t.method("RemoveSelection", &TruckDetail::RemoveSelection);
    t.method("ChangeHeadColor", &TruckDetail::ChangeHeadColor);
    t.method("ChangeColor", &TruckDetail::ChangeColor);
    t.method("ApplyChanges", &TruckDetail::ApplyChanges);
    t.method("SetPrice", &TruckDetail::SetPrice);
}

}  // namespace game
