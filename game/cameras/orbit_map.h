#pragma once
// Pan and zoom of the route map on the menu's map view ("Nav/RawImage"): a drag pans, a
// pinch or the mouse wheel zooms. The map camera hangs from a mount (NavCam) whose local x
// and y are the pan; its child "MenuNavCam" carries the camera whose field of view is the
// zoom. Zooming in widens the area that can be panned, so every corner of the map can be
// brought into view close up.
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace game {

class OrbitMap : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IScrollHandler {
public:
    float m_orbitX = 1039, m_orbitY = -1065;
    float zoomFactor = 0;
    float MinX = 790, MaxX = 1200, MinY = -1500, MaxY = -1245;
    float MinD = 40, MaxD = 90;
    engine::Handle<engine::Transform> NavCam;
    bool clicked = false;
    float horizontalSpeed = 20, verticalSpeed = 20;
    float distanceSpeed = 50;
    float distance = 70;

    // Clamps pan and zoom and puts them on the camera; values written from outside (the
    // current-job panel centres the map) take effect here.
    void SetOrbit();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnScroll(engine::PointerEventData& e) override;

private:
    void readTouches();
};

}  // namespace game
