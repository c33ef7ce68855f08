/*
 * Each frame this matches the bar's visibility to whether the line has text, writing the enabled
 * flag only when it has to change.
 */
#include "game/cockpit/job_line_bar.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void JobLineBar::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("bar", bar);
    v("line", line);
}

void JobLineBar::LateUpdate() {
    if (!bar || !line) return;
    const bool shown = !line->text.empty();
    if (bar->enabled() != shown) bar->setEnabled(shown);
}

LH_REGISTER_COMPONENT(JobLineBar, t) {}

}  // namespace game
