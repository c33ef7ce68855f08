#pragma once
// The vehicle catalogue on the garage page ("UI/SettingsPanel/Garage/Garage"): every truck
// and trailer model with its price, power, picture, level and Chinese name. The rows are
// scene content; the dealership sells from them and the job board draws its trailers from
// them.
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

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
