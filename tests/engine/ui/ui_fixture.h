#pragma once
// A screen-space canvas "UI" at the reference size and helpers to put elements on it.
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/screen.h"
#include "tests/support/fixture.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        canvasObject = engine::GameObject::Create("UI");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A rectangle centred on its anchor point (the parent's centre unless anchors are set).
    engine::RectTransform* element(const char* name, engine::Transform* parent, engine::Vector2 position,
                                   engine::Vector2 size) {
        engine::GameObject* g = engine::GameObject::Create(name);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->SetParent(parent ? parent : canvasObject->transform(), false);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(position);
        return rt;
    }

    // An element with an image (so it catches the pointer) and the given widget.
    template <class T>
    T* widget(const char* name, engine::Vector2 position, engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::RectTransform* rt = element(name, parent, position, size);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt->gameObject()->template AddComponent<T>();
    }

    // A canvas point (reference units from the canvas centre) on the screen.
    engine::Vector2 onScreen(engine::Vector2 canvasPoint) {
        auto* root = static_cast<engine::RectTransform*>(canvasObject->transform());
        root->applyLayout();
        engine::Vector3 p = root->TransformPoint({canvasPoint.x, canvasPoint.y, 0});
        return {p.x, p.y};
    }

    engine::EventSystem& events() { return engine::EventSystem::current(); }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_testing
