#pragma once
// The garage page ("UI/SettingsPanel/Garage/Garage"): the vehicle catalogue (every truck
// and trailer model with its price, power, picture, level and Chinese name, rows of the
// scene content) and the dealership on it: the truck and trailer cards, a truck's detail
// view, buying with a confirmation, swapping the driven truck and the small model of the
// driven truck on the menu's route map. The page (this object's parent) holds the panels
// "Buy", "Warn" and "Trailers"; the job board draws its trailers from the catalogue.
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"

namespace game {

class TruckList : public engine::Component {
public:
    struct Truck {
        std::string Name;  // "Truck/" or "Trailer/" + Name, and the key of its bought flag
        float Price = 0;
        int Hp = 0;
        engine::Handle<engine::Sprite> Image;
        int Level = 0;  // to buy it; for a trailer also what a job carrying it asks
        std::string CnNAME;
        void Fields(engine::FieldVisitor& v);
    };
    std::vector<Truck> Trucks;
    // By rising level: the board draws from the first rows that the player's level reaches.
    std::vector<Truck> Trailers;

    // The first row of that exact name, trucks before trailers; null when none bears it.
    const Truck* GetTruckByName(const std::string& Name) const;

    // The trailer rows a job can carry, in catalogue order: a row without a model is left
    // out and one without a picture kept, each with a log line naming the catalogue.
    std::vector<Truck> JobTrailers() const;

    engine::Handle<engine::GameObject> sampleTruck, sampleTrailer;  // card templates
    bool isListSet = false;
    int lastLevel = 0;
    bool isNavTruckSet = false;

    // Builds the cards, or only resets the scroll when the driver level is unchanged.
    void SetList();
    void Close();
    void ShowDetail(const std::string& Name);
    // Two steps: the question first, then (isSure) the purchase. Money is tested first.
    void Buy(const std::string& Name, bool isSure);
    void BuyTrailer(const std::string& Name, bool isSure);
    // Makes an owned truck the driven one, in place of the truck now driven.
    void Drive(const std::string& Name);
    void SetNavTruck(const std::string& Truck);

    void Fields(engine::FieldVisitor& v) override;
    // The menu's Garage tab only shows the page: the cards are built when it appears.
    void OnEnable() override;

private:
    void buy(const Truck& row, bool isSure, bool trailer);
    void reportStacker(bool trailers) const;
    engine::GameObject* page() const;
};

}  // namespace game
