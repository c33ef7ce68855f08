/*
 * Makes an invisible click catcher on the overlay's own object the first time it is raised, and
 * from then on just switches that image on and off.
 */
#include "packages/hostbridge/screen_shield.h"

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace hostbridge {

void SetScreenShield(engine::Component& overlay, bool up) {
    engine::GameObject* g = overlay.gameObject();
    auto* shield = g->GetComponent<engine::Image>();
    if (!shield) {
        // Lowering a shield that was never raised adds no components.
        if (!up) return;
        auto* canvas = g->AddComponent<engine::Canvas>();
        canvas->sortingOrder = std::numeric_limits<int>::max();  // above every canvas of the game
        shield = g->AddComponent<engine::Image>();
        shield->color = engine::Color(0, 0, 0, 0);
    }
    shield->setEnabled(up);
}

}  // namespace hostbridge
