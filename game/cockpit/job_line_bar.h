#pragma once
// The strip along the bottom of the cockpit carries the current job's line ("前往: ...");
// without a job it would be an empty dark band over the road, so it shows only with a line.
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class JobLineBar : public engine::Component {
public:
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> line;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};

}  // namespace game
