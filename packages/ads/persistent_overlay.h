#pragma once
// The platform's in-game overlays (video, interstitial, service pages) are state components
// on one object each that survives scene loads; the front-end draws them from that state.
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace ads {

template <class T>
T& PersistentOverlay(const char* objectName) {
    if (T* existing = engine::Scene::FindObjectOfType<T>(true)) return *existing;
    engine::GameObject* go = engine::GameObject::Create(objectName);
    engine::DontDestroyOnLoad(go);
    return *go->AddComponent<T>();
}

}  // namespace ads
