#pragma once
// On a road or junction piece of the route library "Navigation": the trips the piece
// belongs to, and whether its spline runs the way the truck drives. Route guidance copies
// every piece that serves the current job's trip under the route object.
#include <vector>

#include "engine/core/component.h"
#include "game/persistence/custom.h"

namespace game {

class NavigationPath : public engine::Component {
public:
    // The destinations reachable from one start city through this piece.
    struct Navigate {
        Custom::Cities From = Custom::Cities::Berlin;
        std::vector<Custom::Cities> To;
        void Fields(engine::FieldVisitor& v) {
            v("From", From);
            v("To", To);
        }
    };
    std::vector<Navigate> NavigateTo;
    bool IsArrowsStraight = true;  // false: the spline runs against the driving direction

    // How many times the piece is laid for the trip from -> to (a piece listed twice is
    // laid twice).
    int TimesServing(const std::string& from, const std::string& to) const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
