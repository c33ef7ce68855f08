#pragma once
// Truck and trailer templates, paint textures and decoration items from their compact
// descriptions (content/source/trucks.json, trailers.json, paints.json).
#include <string>

#include "apps/contentgen/parts.h"

namespace contentgen {

struct TruckModel {
    std::string name;
    double length = 6, width = 2.5, cabHeight = 2.2, cabLength = 2.2;
    std::string cab = "flat";  // flat, sloped or long
    int axles = 2;
    double mass = 7500;
    std::string color;
};

struct TrailerModel {
    std::string name;
    double length = 13.6, height = 2.8;
    std::string shape = "box";  // box, tank, flat, open, cars or low
    double mass = 22000;
    std::string color;
};

Json TruckTemplate(const TruckModel& truck);
Json TrailerTemplate(const TrailerModel& trailer);
Json PaintTexture(const std::string& colour);
// emission: a glow of its own ("" for none), for lamps that light when switched on.
Json ColourMaterial(const std::string& colour, double gloss, const std::string& shader = "Standard",
                    const std::string& emission = "");
Json ItemTemplate(const std::string& slot, int number);

}  // namespace contentgen
