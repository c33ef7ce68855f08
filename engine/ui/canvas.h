#pragma once
// The root of a UI: everything drawn or clicked in the UI lives under a canvas.
//
// An overlay canvas covers the screen. It is laid out at a reference resolution and scaled
// to the real screen, blending the width and height ratios by matchWidthOrHeight (0 follows
// the width, 1 the height), so a 1280 x 720 layout fills any screen. A world-space canvas
// is an ordinary rectangle in the scene that a camera draws; it takes no screen pointer.
// A canvas under another canvas is part of its parent's drawing.
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws on top of lower, among root canvases
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1;  // used when not scaling with the screen size

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units: the screen divided by the scale factor.
    Vector2 size() const;
    bool isRootCanvas() const;

    // Sets the root rectangle's place and scale so that it covers the screen.
    void placeOnScreen(RectTransform& rt) const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace engine
