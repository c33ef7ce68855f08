#pragma once
// A sprite (or a plain rectangle without one). A filled image shows only the part given by
// fillAmount (0..1): a radial gauge, a progress bar.
#include "engine/assets/asset.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Handle<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // which edge or corner the fill starts from, as the method counts them
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    void Fields(FieldVisitor& v) override;

private:
    float fillAmount_ = 1;
};

// A texture drawn as it is, with the part shown given by uvRect (0..1 texture coordinates);
// the view of a render texture.
class RawImage : public Graphic {
public:
    Handle<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
