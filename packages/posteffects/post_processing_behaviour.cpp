/*
 * Turns a camera's profile into plain values to draw, leaving each effect that is off at its
 * defaults.
 */
#include "packages/posteffects/post_processing_behaviour.h"

#include <cmath>

#include "engine/core/registry.h"

namespace posteffects {

PostEffectValues PostProcessingBehaviour::effectiveValues() const {
    PostEffectValues out;
    const PostProcessingProfile* p = profile.get();
    // With no profile, or with the component off, the result means no effects and an exposure
    // scale of 1.
    if (!p || !isActiveAndEnabled()) return out;
    if (p->colorGrading.enabled) {
        out.colorGrading = true;
        out.postExposure = p->colorGrading.settings.postExposure;
        // Stops become a factor: 1 gives 2, -1 gives 0.5.
        out.exposureScale = std::exp2(out.postExposure);
        out.lookupFormat = LookupTextureFormat(StoredDeviceBand(), CurrentGraphicsDevice());
    }
    if (p->bloom.enabled) {
        out.bloom = true;
        out.bloomIntensity = p->bloom.settings.intensity;
        out.bloomThreshold = p->bloom.settings.threshold;
    }
    return out;
}

void PostProcessingBehaviour::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("profile", profile);
}

LH_REGISTER_COMPONENT(PostProcessingBehaviour, t) {}
LH_REGISTER_ASSET(PostProcessingProfile);

}  // namespace posteffects
