/*
 * Keeps the quality levels and the settings in force in one subsystem of the current runtime,
 * which the static methods reach through self(). Choosing a level copies its values into the
 * settings in force. The single setters change only those, so the next SetQualityLevel overwrites
 * them.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine {

namespace {
// Rounds down to a supported count: 6 gives 4, while 1 or a negative number gives 0.
int validSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 0;
}
}  // namespace

QualitySettings::QualitySettings() {
    // Until a project names its own levels.
    for (const char* name : {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"})
        levels_.push_back({name, 0, ShadowQuality::All});
    current_ = static_cast<int>(levels_.size()) - 1;
}

QualitySettings& QualitySettings::self() { return Runtime::current()->ensureSubsystem<QualitySettings>(); }

int QualitySettings::GetQualityLevel() { return self().current_; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    QualitySettings& q = self();
    // With six levels, index 9 becomes 5 and -1 becomes 0. The clamp needs at least one level,
    // which is why setLevels ignores an empty list.
    q.current_ = std::clamp(index, 0, static_cast<int>(q.levels_.size()) - 1);
    const QualityLevel& level = q.levels_[static_cast<std::size_t>(q.current_)];
    q.antiAliasing_ = validSamples(level.antiAliasing);
    q.shadows_ = level.shadows;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : self().levels_) out.push_back(l.name);
    return out;
}

int QualitySettings::antiAliasing() { return self().antiAliasing_; }
void QualitySettings::setAntiAliasing(int samples) { self().antiAliasing_ = validSamples(samples); }
ShadowQuality QualitySettings::shadows() { return self().shadows_; }
void QualitySettings::setShadows(ShadowQuality s) { self().shadows_ = s; }

void QualitySettings::setLevels(std::vector<QualityLevel> levels, int defaultLevel) {
    if (levels.empty()) return;
    self().levels_ = std::move(levels);
    SetQualityLevel(defaultLevel);
}

}  // namespace engine
