/*
 * Swaps the global fog and ambient settings for the map's own just before this camera draws, and
 * puts the saved ones back just after. The two callbacks work as a pair through the saved fields.
 */
#include "game/cameras/menu_navigation_camera.h"

#include "engine/core/registry.h"
#include "engine/render/render_settings.h"

namespace game {

using engine::RenderSettings;

void MenuNavigationCamera::OnPreRender() {
    // Both reads must precede the writes below, or the map's own settings would be saved and
    // restored.
    revertFogState = RenderSettings::fog();
    acolor = RenderSettings::ambientLight();
    RenderSettings::setFog(false);
    RenderSettings::setAmbientLight(bcolor);
    RenderSettings::setAmbientSkyColor(bcolor);
}

void MenuNavigationCamera::OnPostRender() {
    RenderSettings::setFog(revertFogState);
    RenderSettings::setAmbientLight(acolor);
    RenderSettings::setAmbientSkyColor(acolor);
}

void MenuNavigationCamera::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("bcolor", bcolor);
}

LH_REGISTER_COMPONENT(MenuNavigationCamera, t) {
    t.method("OnPreRender", &MenuNavigationCamera::OnPreRender);
    t.method("OnPostRender", &MenuNavigationCamera::OnPostRender);
}

}  // namespace game
