#pragma once
// The command line of the game.
#include <optional>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"

namespace longhaul {

struct Options {
    bool headless = false;
    std::string scene;                 // "" starts at build index 0
    std::optional<double> seconds;     // of game time at the frame delta
    std::optional<long long> frames;
    float frameDelta = 1.0f / 60.0f;   // --fixed-dt
    bool fixedDeltaGiven = false;      // a window then steps by it, not by the clock
    std::string dataDir;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    bool autopilot = false;
    long long jobs = 0;                // --jobs: deliveries before the autopilot quits (0 plays on)
    std::optional<unsigned long long> seed;  // --seed: the game's random numbers start here
    std::string screenshot;
    bool dumpScene = false;
    bool vsync = true;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool help = false;
    bool version = false;
};

// False with a one-line reason in error. Values follow the option ("--frames 60") or an
// equals sign ("--frames=60").
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

const char* UsageText();

}  // namespace longhaul
