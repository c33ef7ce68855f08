#pragma once
// The project's graphics quality levels (named in the project file) and the current one.
// Per runtime, so tests never share it.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;  // multisampling: 0, 2, 4 or 8 samples
    ShadowQuality shadows = ShadowQuality::All;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("antiAliasing", antiAliasing);
        v("shadows", shadows);
    }
};

class QualitySettings : public Subsystem {
public:
    QualitySettings();

    static int GetQualityLevel();
    // Switches to a level (clamped to the table) and takes its anti-aliasing and shadows.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static int antiAliasing();
    // 0, 2, 4 or 8; other counts round down to one of those.
    static void setAntiAliasing(int samples);
    static ShadowQuality shadows();
    static void setShadows(ShadowQuality q);

    // The project's table (project file); the game starts at defaultLevel.
    static void setLevels(std::vector<QualityLevel> levels, int defaultLevel);

private:
    static QualitySettings& self();
    std::vector<QualityLevel> levels_;
    int current_ = 0;
    int antiAliasing_ = 0;
    ShadowQuality shadows_ = ShadowQuality::All;
};

}  // namespace engine
