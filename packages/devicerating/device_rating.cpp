/*
 * Turns the detected hardware, or a forced number, into one score. The front-end's renderer name
 * is kept in static state shared by all instances, so it must be set before Run to count. Run
 * always detects the device, even when a score is forced, so device() and the log line show the
 * real hardware beside the score.
 */
#include "packages/devicerating/device_rating.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/settings/settings.h"

namespace devicerating {

namespace {

constexpr const char* OverrideSetting = "devicerating.override";
constexpr const char* OverrideVariable = "LONGHAUL_DEVICE_SCORE";

std::string& rendererName() {
    static std::string name = "unknown";
    return name;
}

bool isSoftwareRenderer(std::string name) {
    // Works on its own copy, so "SwiftShader" matches the lower-case list; the unsigned char keeps
    // tolower defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::optional<float> forcedScore() {
    if (const char* text = std::getenv(OverrideVariable)) {
        char* end = nullptr;
        const float v = std::strtof(text, &end);
        // The whole text must be a finite number: "12.5" is taken, while "12x" and "inf" get the
        // warning and fall through to the setting.
        if (end != text && *end == '\0' && std::isfinite(v)) return v;
        engine::Debug::LogWarning("Device rating: {}='{}' is not a number; measuring the device instead",
                                  OverrideVariable, text);
    }
    // The rating also works without a running game, so the settings are asked only when a runtime
    // exists.
    if (engine::Runtime::current() && engine::Settings::HasKey(OverrideSetting)) {
        const float v = engine::Settings::GetFloat(OverrideSetting, NAN);
        if (std::isfinite(v)) return v;
    }
    return std::nullopt;
}

}  // namespace

// Unknown values get middling defaults: 0 cores, clock and memory give 1 + 2 x 2 + 0.75 x 2 = 6.5,
// or 4.5 with a software renderer.
float ScoreDevice(const DeviceInfo& d) {
    const float cores = static_cast<float>(std::clamp(d.cpuCores, 1, 8));
    const float ghz = d.cpuClockMHz > 0 ? d.cpuClockMHz / 1000 : 2.0f;
    const float gb = d.memoryMB > 0 ? d.memoryMB / 1024 : 2.0f;
    float score = cores + 2 * std::min(ghz, 3.0f) + 0.75f * std::min(gb, 8.0f);
    if (isSoftwareRenderer(d.graphicsRenderer)) score -= 2;
    return std::max(score, 0.0f);
}

void DeviceRating::setGraphicsRenderer(std::string renderer) {
    rendererName() = renderer.empty() ? "unknown" : std::move(renderer);
}

const std::string& DeviceRating::graphicsRenderer() { return rendererName(); }

void DeviceRating::Run() {
    device_ = DetectDevice(rendererName());
    const std::optional<float> forced = forcedScore();
    overridden_ = forced.has_value();
    score_ = forced ? *forced : ScoreDevice(device_);
    engine::Debug::Log("Device rating: {} cores, {:.0f} MB, {:.0f} MHz, renderer '{}': score {:.2f}{}", device_.cpuCores,
                       device_.memoryMB, device_.cpuClockMHz, device_.graphicsRenderer, score_,
                       overridden_ ? " (forced)" : "");
}

LH_REGISTER_COMPONENT(DeviceRating, t) { t.method("Run", &DeviceRating::Run); }

}  // namespace devicerating
