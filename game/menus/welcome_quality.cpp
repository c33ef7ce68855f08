// The device-score choice of the graphics preset, run by the menu on its first start.
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/quality_choice.h"
#include "game/menus/welcome_init.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/devicerating/device_rating.h"
#include "packages/posteffects/post_processing_behaviour.h"

namespace game {

namespace {

// BandForScore picks rows by position and the first number is what gets stored as QualityPreset,
// so the rows have to stay in rising order.
const QualityBand kBands[3] = {
    {0, "Low", "Off", false, "Quality/Bg/Low/Green", "根据设备分数将质量设置为“低”"},
    {1, "Medium", "Off", true, "Quality/Bg/Medium/Green", "根据设备分数将质量设置为“中”"},
    {2, "High", "On", true, "Quality/Bg/High/Green", "根据设备分数将质量设置为“高”."},
};

}  // namespace

// The lower limit is exclusive and the upper one inclusive: 12 is still Low, 12.5 and 15.9 are
// Medium, and 16 is High.
const QualityBand& BandForScore(float score) {
    if (!(score > 12)) return kBands[0];  // a score that is not a number counts as low-end
    if (score < 16) return kBands[1];
    return kBands[2];
}

// Two flags steer this. While IsQualitySet is 0 the whole preset is chosen; when only
// IsQualitySet1 is 0, just the device band is filled in; with both set, nothing happens.
void WelcomeInit::SetQuality() {
    auto* rating = GetComponent<devicerating::DeviceRating>();
    if (engine::Settings::GetInt(Keys::IsQualitySet) == 0) {
        try {
            // Thrown rather than returned, so a missing rating takes the same logged path as a
            // rating that fails.
            if (!rating) throw std::runtime_error("no device rating on " + gameObject()->path());
            rating->Run();
            const QualityBand& b = BandForScore(rating->totalScore());
            Prefs::Bloom = b.effects;
            Prefs::ColorGrading = b.effects;
            Prefs::Quality = std::string(b.preset);
            Prefs::Shadows = std::string(b.shadows);
            engine::Settings::SetInt(Keys::QualityPreset, b.band);
            if (auto* effects = GetComponent<posteffects::PostProcessingBehaviour>()) effects->setEnabled(b.effects);
            engine::GameObject* ui = SceneObject("UI");
            SetActiveAt(ui, b.greenPath, true);
            if (auto* text = ComponentAt<engine::Text>(ui, "Quality/Bg/Text")) text->text = b.notice;
            SetActiveAt(ui, "Quality", true);
            // The flags are set only after the settings and the panel are done, since a throw
            // further up must leave them at 0.
            engine::Settings::SetInt(Keys::IsQualitySet, 1);
            engine::Settings::SetInt(Keys::IsQualitySet1, 1);
            // Outside Android the stored band is 2 whatever the score. A score of 10 still gets
            // the Low preset and shadows, but band 2.
            if (engine::Application::platform() != engine::RuntimePlatform::Android)
                engine::Settings::SetInt(Keys::QualityPreset, 2);
            engine::Debug::Log("Graphics preset {} chosen for the device score {:.2f}", b.preset, rating->totalScore());
        } catch (const std::exception& e) {
            // Left unmarked, so the next start tries again.
            engine::Debug::LogWarning("The graphics preset was not chosen from the device score: {}", e.what());
        }
    } else if (engine::Settings::GetInt(Keys::IsQualitySet1) == 0) {
        if (!rating) {
            engine::Debug::LogWarning("The device band is not decided: no device rating on {}", gameObject()->path());
            return;
        }
        rating->Run();
        // Here a preset already exists, so only the band is written and the stored quality and
        // shadows stay untouched.
        engine::Settings::SetInt(Keys::QualityPreset, BandForScore(rating->totalScore()).band);
        // Colour grading that is on brings bloom with it; when it is off, bloom keeps its stored
        // value.
        if (Prefs::ColorGrading) Prefs::Bloom = true;
        engine::Settings::SetInt(Keys::IsQualitySet1, 1);
    }
}

}  // namespace game
