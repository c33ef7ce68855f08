#include "game/cameras/mirror_camera.h"

#include "engine/core/registry.h"

namespace game {

void MirrorCamera::OnEnable() {
    cam = GetComponent<engine::Camera>();
    // A texture from content has no surface until someone makes it.
    if (cam && cam->targetTexture && !cam->targetTexture->IsCreated()) cam->targetTexture->Create();
    StopAllCoroutines();
    StartCoroutine(Refresh());
}

void MirrorCamera::OnDisable() { StopAllCoroutines(); }

engine::Routine MirrorCamera::Refresh() {
    for (;;) {
        if (cam) cam->Render();
        co_await engine::WaitForSeconds(Interval);
    }
}

LH_REGISTER_COMPONENT(MirrorCamera, t) {}

}  // namespace game
