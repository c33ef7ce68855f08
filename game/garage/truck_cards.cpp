// The dealership's cards and a truck's detail view.
#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/garage_ui.h"
#include "game/garage/truck_list.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"

namespace game {

namespace {

constexpr float TruckCardX[2] = {50, 520}, TruckCardTop = -200, TruckCardPitch = 210, TruckContentMargin = 40;
constexpr float TrailerCardX = 25, TrailerCardTop = -140, TrailerCardPitch = 150, TrailerContentMargin = 20;
constexpr std::uint8_t TruckDimmed = 150, TrailerDimmed = 120;
constexpr const char* Cards = "ScrollView/Viewport/Content";

// An object without a RectTransform is left where it is.
void place(engine::GameObject* g, engine::Vector2 at) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(g->transform())) rect->setAnchoredPosition(at);
}

void sizeContent(engine::GameObject* content, float height) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(content->transform())) rect->setSizeDelta({0, height});
}

void picture(engine::GameObject* card, const TruckList::Truck& row, std::uint8_t alpha) {
    auto* image = ComponentAt<engine::Image>(card, "Truck");
    if (!image) return;
    image->sprite = row.Image;
    image->color = engine::Color::FromBytes(255, 255, 255, alpha);
}

// Exactly one of the two is meant to show: the owned mark or the price.
void showOwned(engine::GameObject* card, bool owned) {
    SetActiveAt(card, "Price/Owned", owned);
    SetActiveAt(card, "Price/Value", !owned);
}

}  // namespace

// The trailer list and the Buy panel are siblings of this object, so they are reached through its
// parent. Null when there is no parent.
engine::GameObject* TruckList::page() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void TruckList::OnEnable() { SetList(); }

void TruckList::Close() { gameObject()->SetActive(false); }

// Builds the truck cards and then the trailer cards, but only on the first successful run or after
// a level change.
void TruckList::SetList() {
    // Activating the object may lead back here through OnEnable; whichever call comes second then
    // ends at the isListSet test.
    gameObject()->SetActive(true);
    engine::GameObject* content = ChildAt(gameObject(), Cards);
    if (!content) {
        engine::Debug::LogWarning("{}: the garage has no {} for its cards", gameObject()->path(), Cards);
        return;
    }
    // Done ahead of the early return, so the list goes back to its top even when the cards are
    // kept.
    place(content, {0, 0});
    const int level = Prefs::Level;
    // The level decides which cards are locked, so a change in it calls for a rebuild. Purchases
    // do not: buy updates the card concerned itself.
    if (isListSet && level == lastLevel) return;
    if (!sampleTruck || !sampleTrailer) {
        engine::Debug::LogWarning("{}: the garage has no card template (sampleTruck, sampleTrailer)", gameObject()->path());
        return;
    }
    // Set after the template check, so a run without templates does not count as built for this
    // level.
    lastLevel = level;
    garage::DestroyChildren(content);

    const std::string current = Prefs::CurrentTruck;
    for (std::size_t i = 0; i < Trucks.size(); ++i) {
        const Truck& row = Trucks[i];
        engine::GameObject* card = engine::Instantiate(sampleTruck.get(), content->transform());
        card->SetActive(true);
        // buy finds the card again by this name.
        card->setName(row.Name);
        SetActiveAt(card, "Header/Driving", row.Name == current);
        // Two columns filled row by row: card 3 is in the right column (x 520) of the second row,
        // at y -200 - 210 = -410.
        place(card, {TruckCardX[i % 2], TruckCardTop - TruckCardPitch * static_cast<float>(i / 2)});
        picture(card, row, 255);
        const bool owned = Prefs::GetTruckBought(row.Name);
        showOwned(card, owned);
        if (!owned) {
            // A locked card shows the level it needs and gets its picture set again, dimmed. Owned
            // trucks skip this even if the player's level is lower.
            if (level < row.Level) {
                SetActiveAt(card, "Lvl", true);
                garage::SetText(card, "Lvl/Text", "Lvl " + std::to_string(row.Level));
                picture(card, row, TruckDimmed);
            }
            garage::SetText(card, "Price/Value", TsTools::MoneyStr(row.Price));
        }
        garage::SetText(card, "HP/Value", std::to_string(row.Hp) + " HP");
        // Locked trucks can be opened too; ShowDetail hides their buttons.
        garage::SetOnlyAction(card, "", [list = engine::Handle<TruckList>(this), name = row.Name] {
            if (list) list->ShowDetail(name);
        });
    }
    // An odd last card still needs a full row: 5 trucks make 3 rows, so 3 * 210 + 40 = 670.
    sizeContent(content, std::ceil(static_cast<float>(Trucks.size()) / 2) * TruckCardPitch + TruckContentMargin);

    engine::GameObject* trailers = ChildAt(page(), std::string("Trailers/") + Cards);
    if (!trailers) {
        engine::Debug::LogWarning("{}: the garage has no Trailers/{} for the trailer cards", gameObject()->path(), Cards);
        // The truck cards are finished, so the list counts as set and is not rebuilt at each
        // opening for want of the trailer part.
        isListSet = true;
        return;
    }
    garage::DestroyChildren(trailers);
    for (std::size_t j = 0; j < Trailers.size(); ++j) {
        const Truck& row = Trailers[j];
        engine::GameObject* card = engine::Instantiate(sampleTrailer.get(), trailers->transform());
        card->SetActive(true);
        card->setName(row.Name);
        // A single column: trailer 2 sits at y -140 - 2 * 150 = -440.
        place(card, {TrailerCardX, TrailerCardTop - TrailerCardPitch * static_cast<float>(j)});
        garage::SetText(card, "Header/Text", row.CnNAME);
        picture(card, row, 255);
        // Starts with no action. Just a trailer that is not owned and within the player's level
        // gets one below, since trailers have no detail view to hold the level check.
        garage::SetOnlyAction(card, "", nullptr);
        const bool owned = Prefs::GetTruckBought(row.Name);
        showOwned(card, owned);
        if (owned) continue;
        if (level < row.Level) {
            SetActiveAt(card, "Lvl", true);
            garage::SetText(card, "Lvl/Text", "Lvl " + std::to_string(row.Level));
            picture(card, row, TrailerDimmed);
        } else {
            garage::SetOnlyAction(card, "", [list = engine::Handle<TruckList>(this), name = row.Name] {
                // False, so the click brings up the question and not the purchase.
                if (list) list->BuyTrailer(name, false);
            });
        }
        garage::SetText(card, "Price/Value", TsTools::MoneyStr(row.Price));
    }
    // Four trailers give 4 * 150 + 20 = 620.
    sizeContent(trailers, static_cast<float>(Trailers.size()) * TrailerCardPitch + TrailerContentMargin);
    isListSet = true;
}

// The one detail view is reused for all trucks, so each element that depends on the truck has to
// be set or hidden again here. An unknown name leaves the view as it was.
void TruckList::ShowDetail(const std::string& Name) {
    const Truck* t = GetTruckByName(Name);
    engine::GameObject* detail = ChildAt(gameObject(), "Detail");
    if (!t || !detail) {
        engine::Debug::LogWarning("{}: no detail view for '{}'", gameObject()->path(), Name);
        return;
    }
    detail->SetActive(true);
    if (auto* image = ComponentAt<engine::Image>(detail, "Panel/Image")) image->sprite = t->Image;
    const bool owned = Prefs::GetTruckBought(t->Name);
    SetActiveAt(detail, "Panel/Header/Balance", !owned);
    SetActiveAt(detail, "Panel/Price/Value", !owned);
    SetActiveAt(detail, "Panel/Price/Owned", owned);
    if (!owned) {
        garage::SetText(detail, "Panel/Header/Balance", "余额: " + TsTools::MoneyStr(Prefs::Money));
        garage::SetText(detail, "Panel/Price/Value", TsTools::MoneyStr(t->Price));
    }
    // Clears the mark a locked truck may have left from an earlier opening.
    SetActiveAt(detail, "Panel/Lvl", false);
    garage::SetText(detail, "Panel/Hp/Value", std::to_string(t->Hp));
    // Below the required level both buttons are hidden, even for a truck already owned. They may
    // still carry an earlier truck's action, but cannot be clicked while hidden.
    if (Prefs::Level < t->Level) {
        SetActiveAt(detail, "Panel/Lvl", true);
        garage::SetText(detail, "Panel/Lvl/Text", "Lvl " + std::to_string(t->Level));
        SetActiveAt(detail, "Panel/BuyButton", false);
        SetActiveAt(detail, "Panel/DriveButton", false);
    } else {
        // Each opening binds its own truck, so after several detail views the buttons act
        // on the truck shown last.
        garage::SetOnlyAction(detail, "Panel/BuyButton", [list = engine::Handle<TruckList>(this), name = t->Name] {
            if (list) list->Buy(name, false);
        });
        garage::SetOnlyAction(detail, "Panel/DriveButton", [list = engine::Handle<TruckList>(this), name = t->Name] {
            if (list) list->Drive(name);
        });
        SetActiveAt(detail, "Panel/BuyButton", !owned);
        SetActiveAt(detail, "Panel/DriveButton", owned);
    }
    // The truck being driven now keeps its Drive button visible but greyed out by this switch.
    garage::SetInteractable(detail, "Panel/DriveButton", t->Name != Prefs::CurrentTruck.get());
}

}  // namespace game
