/*
 * Gives the vehicle catalogue its field names, answers lookups in it and registers the page's
 * callable methods. GetTruckByName and JobTrailers both read the Trucks and Trailers rows and
 * leave them unchanged.
 */
#include "game/garage/truck_list.h"

#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/registry.h"

namespace game {

void TruckList::Truck::Fields(engine::FieldVisitor& v) {
    v("Name", Name);
    v("Price", Price);
    v("Hp", Hp);
    v("Image", Image);
    v("Level", Level);
    v("CnNAME", CnNAME);
}

void TruckList::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("Trucks", Trucks);
    v("Trailers", Trailers);
    v("sampleTruck", sampleTruck);
    v("sampleTrailer", sampleTrailer);
    v("isListSet", isListSet);
    v("lastLevel", lastLevel);
    v("isNavTruckSet", isNavTruckSet);
}

// The result points into Trucks or Trailers, so it must not be kept across a change to those
// lists. The match is case-sensitive.
const TruckList::Truck* TruckList::GetTruckByName(const std::string& Name) const {
    for (const auto* list : {&Trucks, &Trailers})
        for (const Truck& row : *list)
            if (row.Name == Name) return &row;
    return nullptr;
}

// Returns copies, so callers may reorder or drop rows without touching the catalogue. The result
// can be empty, which is logged but not treated as an error, so callers must cope with it.
std::vector<TruckList::Truck> TruckList::JobTrailers() const {
    std::vector<Truck> out;
    for (const Truck& row : Trailers) {
        if (!engine::Resources::HasTemplate("Trailer/" + row.Name)) {
            engine::Debug::LogWarning("{}: the trailer '{}' has no model Trailer/{}; no job carries it",
                                      gameObject()->path(), row.Name, row.Name);
            continue;
        }
        if (!row.Image) engine::Debug::LogWarning("{}: the trailer '{}' has no picture", gameObject()->path(), row.Name);
        out.push_back(row);
    }
    if (out.empty()) engine::Debug::LogWarning("{}: the catalogue has no trailer a job can carry", gameObject()->path());
    return out;
}

LH_REGISTER_COMPONENT(TruckList, t) {
    t.method("SetList", &TruckList::SetList);
    t.method("Close", &TruckList::Close);
    t.method("ShowDetail", &TruckList::ShowDetail);
    t.method("Drive", &TruckList::Drive);
    t.method("SetNavTruck", &TruckList::SetNavTruck);
}

}  // namespace game
