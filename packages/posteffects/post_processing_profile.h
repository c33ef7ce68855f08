#pragma once
// The post-processing profile (the resource "PostProfile"): which effects a camera draws and
// with what settings. It is a shared asset, so a change made through one camera's profile is
// seen by every camera that uses it.
#include "engine/assets/asset.h"

namespace posteffects {

struct ColorGradingModel {
    struct Settings {
        float postExposure = 0;  // in stops: 1 doubles the brightness of the picture
        void Fields(engine::FieldVisitor& v) { v("postExposure", postExposure); }
    };
    bool enabled = false;
    Settings settings;
    void Fields(engine::FieldVisitor& v) {
        v("enabled", enabled);
        v("settings", settings);
    }
};

struct BloomModel {
    struct Settings {
        float intensity = 0.5f;
        float threshold = 1.1f;  // brightness above which a pixel glows
        void Fields(engine::FieldVisitor& v) {
            v("intensity", intensity);
            v("threshold", threshold);
        }
    };
    bool enabled = false;
    Settings settings;
    void Fields(engine::FieldVisitor& v) {
        v("enabled", enabled);
        v("settings", settings);
    }
};

class PostProcessingProfile : public engine::Asset {
public:
    ColorGradingModel colorGrading;
    BloomModel bloom;
    void Fields(engine::FieldVisitor& v) override {
        v("colorGrading", colorGrading);
        v("bloom", bloom);
    }
};

}  // namespace posteffects
