#pragma once
// Post-processing on a camera object: the effects of its profile, drawn by the front-end
// after the scene. The effective values say what to draw this frame, with everything that is
// switched off (the component, the profile's models) already taken into account.
#include "engine/core/component.h"
#include "packages/posteffects/lookup_texture_format.h"
#include "packages/posteffects/post_processing_profile.h"

namespace posteffects {

struct PostEffectValues {
    bool colorGrading = false;
    float postExposure = 0;   // stops
    float exposureScale = 1;  // the factor colours are multiplied by: 2 ^ postExposure
    // The format of colour grading's curve texture and grading lookup, by the stored device
    // band and this run's graphics device.
    TextureFormat lookupFormat = TextureFormat::RGBA32;
    bool bloom = false;
    float bloomIntensity = 0;
    float bloomThreshold = 0;
};

class PostProcessingBehaviour : public engine::Component {
public:
    engine::Handle<PostProcessingProfile> profile;

    PostEffectValues effectiveValues() const;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace posteffects
