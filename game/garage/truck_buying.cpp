// Buying trucks and trailers in the dealership, and the collector achievements.
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/settings/settings.h"
#include "game/cockpit/scene_paths.h"
#include "game/garage/garage_ui.h"
#include "game/garage/truck_list.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/gameservices/game_services.h"

namespace game {

// With isSure false this asks for confirmation, with true it pays. An unknown name changes
// nothing.
void TruckList::Buy(const std::string& Name, bool isSure) {
    const Truck* row = nullptr;
    for (const Truck& t : Trucks)
        if (t.Name == Name) row = &t;
    if (!row) {
        engine::Debug::LogWarning("{}: the dealership sells no truck '{}'", gameObject()->path(), Name);
        return;
    }
    buy(*row, isSure, false);
}

void TruckList::BuyTrailer(const std::string& Name, bool isSure) {
    const Truck* row = nullptr;
    for (const Truck& t : Trailers)
        if (t.Name == Name) row = &t;
    if (!row) {
        engine::Debug::LogWarning("{}: the dealership sells no trailer '{}'", gameObject()->path(), Name);
        return;
    }
    buy(*row, isSure, true);
}

// A purchase passes through here twice: first to show the question, then again when its Yes button
// calls Buy or BuyTrailer with isSure true.
void TruckList::buy(const Truck& row, bool isSure, bool trailer) {
    engine::GameObject* panel = ChildAt(page(), "Buy");
    if (!panel) {
        engine::Debug::LogWarning("{}: the garage has no Buy panel; nothing is bought", gameObject()->path());
        return;
    }
    panel->SetActive(true);
    // Checked before isSure, so the money is tested again on the confirming pass. Having exactly
    // the price is enough.
    if (Prefs::Money < row.Price) {
        SetActiveAt(panel, "NeedMoney", true);
        SetActiveAt(panel, "Sure", false);
        return;
    }
    if (!isSure) {
        SetActiveAt(panel, "NeedMoney", false);
        SetActiveAt(panel, "Sure", true);
        const std::string price = TsTools::MoneyStr(row.Price);
        garage::SetText(panel, "Sure/Text", trailer ? "你想要花费" + price + "来购买这辆拖车吗 ?"
                                                    : "你想花费 " + price + "钱来购买这辆卡车吗?");
        // Keeps a handle and the name, not the row: the click comes later, when the list may be
        // gone, and the name is looked up again then.
        garage::SetOnlyAction(panel, "Sure/Yes", [list = engine::Handle<TruckList>(this), name = row.Name, trailer] {
            if (!list) return;
            if (trailer) list->BuyTrailer(name, true);
            else list->Buy(name, true);
        });
        return;
    }
    // Pressing Yes again for something already owned costs nothing.
    if (Prefs::GetTruckBought(row.Name)) return;
    {
        // The money and the bought flag are saved together or not at all.
        engine::SettingsTransaction purchase;
        // The braces end the transaction before the page is updated below.
        Prefs::Money = Prefs::Money - row.Price;
        Prefs::MoneySpent = Prefs::MoneySpent + row.Price;
        Prefs::SetTruckBought(row.Name);
    }
    panel->SetActive(false);

    // The card is changed in place, because SetList does not rebuild the cards while the level
    // stays the same. Cards are found by the row name SetList gave them.
    if (trailer) {
        engine::GameObject* card = ChildAt(page(), "Trailers/ScrollView/Viewport/Content/" + row.Name);
        // Takes the buying action off the card, so an owned trailer no longer opens the Buy panel.
        garage::SetOnlyAction(card, "", nullptr);
        SetActiveAt(card, "Price/Value", false);
        SetActiveAt(card, "Price/Owned", true);
    } else {
        SetActiveAt(gameObject(), "Detail/Panel/BuyButton", false);
        SetActiveAt(gameObject(), "Detail/Panel/DriveButton", true);
        engine::GameObject* card = ChildAt(gameObject(), "ScrollView/Viewport/Content/" + row.Name);
        SetActiveAt(card, "Price/Value", false);
        SetActiveAt(card, "Price/Owned", true);
    }
    // The balance label belongs to the menu, one level above the page that holds this list.
    engine::Transform* menu = page() ? page()->transform()->parent() : nullptr;
    garage::SetText(menu ? menu->gameObject() : nullptr, "Navigation/Panel/Profile/Panel/Balance",
                    TsTools::MoneyStr(Prefs::Money));
    reportStacker(trailer);
}

// Reports once every row of the chosen list is bought and the player is signed in. If either is
// missing, or the services do not confirm, the flag stays unset and the next purchase of that kind
// tries again.
void TruckList::reportStacker(bool trailers) const {
    const char* flag = trailers ? Keys::TrailerStackerReported : Keys::TruckStackerReported;
    if (engine::Settings::GetInt(flag, 0) == 1) return;
    auto& services = gameservices::GameServices::Instance();
    if (!services.localUser().authenticated) return;
    for (const Truck& row : trailers ? Trailers : Trucks)
        if (!Prefs::GetTruckBought(row.Name)) return;
    const std::string name = trailers ? "trailerstacker" : "truckstacker";
    // The flag's key is copied into the callback, which may run after this method returns.
    services.ReportProgress(name, 100, [flag = std::string(flag)](bool ok) {
        if (ok) engine::Settings::SetInt(flag, 1);
    });
}

}  // namespace game
