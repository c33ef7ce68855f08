#pragma once
// Fixed reference data shared across the game: the cities jobs run between, and where each
// decoration item sits on each truck model. The tables never change after start.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace game {

struct Custom {
    // The English name of a city is its key everywhere: job records, save values, scene
    // paths, route pieces and triggers.
    enum class Cities : std::int32_t { Berlin, Bremen, Leipzig, Frankfurt, Prague, Munich, Milan, Venice, Vienna };

    struct CityNames {
        Cities city;
        std::string_view english;
        std::string_view chinese;
    };
    static constexpr std::array<CityNames, 9> AllCities{{
        {Cities::Berlin, "Berlin", "柏林"},
        {Cities::Bremen, "Bremen", "不来梅"},
        {Cities::Leipzig, "Leipzig", "莱比锡"},
        {Cities::Frankfurt, "Frankfurt", "法兰克福"},
        {Cities::Prague, "Prague", "布拉格"},
        {Cities::Munich, "Munich", "慕尼黑"},
        {Cities::Milan, "Milan", "米兰"},
        {Cities::Venice, "Venice", "威尼斯"},
        {Cities::Vienna, "Vienna", "维也纳"},
    }};
    // The English name; empty for a value outside the nine cities.
    static std::string CityName(Cities city);

    // Placement of one decoration item on one truck model, under the slot's mount point.
    struct UpgradePos {
        std::string_view truck;
        int item;  // 1 and up within its slot
        engine::Vector3 pos;
        engine::Vector3 rot;  // Euler angles in degrees
        engine::Vector3 scale;
    };
    static const std::array<UpgradePos, 14> TopItemsPos;     // on the cab
    static const std::array<UpgradePos, 16> MiddleItemsPos;  // on the chassis
    static const std::array<UpgradePos, 21> BottomItemsPos;  // on the chassis

    // The first row of the table for this truck (exact name) and item; null when none.
    static const UpgradePos* FindUpgradePos(std::span<const UpgradePos> table, std::string_view truck, int item);
    // Seats the item object as its row says. Without a row the item keeps the placement of
    // its template, and the answer is false.
    static bool PlaceItem(std::span<const UpgradePos> table, std::string_view truck, int item,
                          engine::Transform& itemTransform);

    // Shows a diagnostics line on screen (the "debug" text under "UI") and in the log.
    static void Debug(const std::string& s);
};

}  // namespace game
