/*
 * Turns the command line into an Options value in one pass from left to right, then checks the
 * combinations that no single option can judge. Each value is parsed whole and held to its range
 * before it is stored, and the first problem ends the parse with a message in error. Two small
 * lambdas inside the loop separate options that take a value from plain switches.
 */
#include "apps/longhaul/options.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/app/application.h"

namespace longhaul {

namespace {

// The limits here are also written out in the usage text and the error messages, so they have to
// be changed together.
constexpr double kMaxSeconds = 1e9;
constexpr double kMinFixedDelta = 1e-4;
// The small margin lets a rounded third such as 0.333334 through, while 0.33334 is refused.
constexpr double kMaxFixedDelta = 1.0 / 3.0 + 1e-6;  // "0.3333" is a third

// The whole text must be used up, so "5s" fails, as does an empty text. from_chars also reads
// "inf" and "nan", which the range checks alone would not all catch: every comparison with nan is
// false.
bool parseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Takes decimal digits with an optional minus, so "1.5" and "+3" fail. A number too large for long
// long comes back as an error instead of wrapping; callers refuse negative ones themselves.
bool parseCount(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Matches the lower-case words exactly and leaves out as it was when none fits.
bool parseLevel(const std::string& text, engine::LogLevel& out) {
    if (text == "debug") out = engine::LogLevel::Debug;
    else if (text == "info") out = engine::LogLevel::Info;
    else if (text == "warn") out = engine::LogLevel::Warning;
    else if (text == "error") out = engine::LogLevel::Error;
    else return false;
    return true;
}

}  // namespace

const char* UsageText() {
    return "Usage: longhaul [options]\n"
           "  --headless            run without a window, as fast as the machine allows\n"
           "  --scene NAME          start in this scene of the build list (default: the first)\n"
           "  --seconds S           stop after S seconds of game time (0 to 1000000000)\n"
           "  --frames N            stop after N frames\n"
           "  --fixed-dt S          seconds of game time per frame, 0.0001 to 0.3333 (default 1/60\n"
           "                        headless; the window follows the clock unless it is given)\n"
           "  --data-dir DIR        folder for the save and every file the game writes\n"
           "  --platform P          android (default), ios, editor or desktop\n"
           "  --autopilot           let the built-in driver play: jobs, hitching, the route, parking,\n"
           "                        services and purchases (F3 in the window shows its plan)\n"
           "  --jobs N              with --autopilot: quit after N deliveries (default: play on)\n"
           "  --seed N              start the game's random numbers at N and its calendar at a fixed\n"
           "                        noon, so a run repeats\n"
           "  --screenshot FILE     save a picture of the last frame (windowed, with --frames)\n"
           "  --no-vsync            draw as fast as the machine allows (frame-rate figures)\n"
           "  --dump-scene          print every object of the loaded scenes and templates at the end\n"
           "  --log-level L         debug, info (default), warn or error\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

// Options are written to out as they are read, so after a false return it may be partly filled and
// should not be used. When an option is repeated, the last value stands.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only names starting with "--" are split, and only at the first '=': "--data-dir=a=b"
        // gives the value "a=b", while "-h=1" stays whole and ends up as an unknown option.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value has to be copied out before the name is cut short.
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        // Accepts both "--frames=10" and "--frames 10". An inline value counts even when empty, so
        // "--scene=" reaches its own check for an empty name and does not swallow the next
        // argument.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // as it stands: "--seconds -1" gets as far as the range check and is refused there.
            value = args[++i];
            return true;
        };
        // A switch refuses an inline value, so "--headless=0" is an error and cannot be mistaken
        // for switching it on.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };

        if (name == "--headless") {
            if (!flag(out.headless)) return false;
        } else if (name == "--autopilot") {
            if (!flag(out.autopilot)) return false;
        } else if (name == "--no-vsync") {
            // flag can only set its target to true, while this option has to make vsync false; the
            // local just receives the result.
            bool off = false;
            if (!flag(off)) return false;
            out.vsync = false;
        } else if (name == "--dump-scene") {
            if (!flag(out.dumpScene)) return false;
        } else if (name == "--help" || name == "-h") {
            // Only noted here, so a bad option elsewhere on the line still fails the parse even
            // with --help.
            if (!flag(out.help)) return false;
        } else if (name == "--version") {
            if (!flag(out.version)) return false;
        } else if (name == "--scene") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            out.scene = value;
        } else if (name == "--seconds") {
            double s = 0;
            if (!takeValue()) return false;
            if (!parseNumber(value, s) || s < 0 || s > kMaxSeconds) {
                error = "--seconds expects a number of seconds from 0 to 1000000000, not '" + value + "'";
                return false;
            }
            out.seconds = s;
        } else if (name == "--frames") {
            long long n = 0;
            if (!takeValue()) return false;
            // The upper limit in the message is that of long long, which parseCount enforces by
            // failing on overflow.
            if (!parseCount(value, n) || n < 0) {
                error = "--frames expects a whole number of frames from 0 to 9223372036854775807, not '" + value + "'";
                return false;
            }
            out.frames = n;
        } else if (name == "--fixed-dt") {
            double dt = 0;
            if (!takeValue()) return false;
            // The runtime never simulates more than a third of a second in one frame.
            if (!parseNumber(value, dt) || dt < kMinFixedDelta || dt > kMaxFixedDelta) {
                error = "--fixed-dt expects seconds per frame from 0.0001 to 0.3333 (1/3), not '" + value + "'";
                return false;
            }
            out.frameDelta = static_cast<float>(dt);
            // Recorded apart from the value, since a step equal to the default would otherwise
            // look as if none had been given.
            out.fixedDeltaGiven = true;
        } else if (name == "--jobs") {
            long long n = 0;
            if (!takeValue()) return false;
            if (!parseCount(value, n) || n < 0 || n > 1000000) {
                error = "--jobs expects a number of deliveries from 0 to 1000000, not '" + value + "'";
                return false;
            }
            out.jobs = n;
        } else if (name == "--seed") {
            unsigned long long n = 0;
            if (!takeValue()) return false;
            // Parsed here because parseCount is signed and would stop at half the range. With an
            // unsigned target from_chars accepts no minus sign, so "-1" is refused and does not
            // wrap round.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
                error = "--seed expects a whole number from 0 to 18446744073709551615, not '" + value + "'";
                return false;
            }
            out.seed = n;
        } else if (name == "--data-dir") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = value;
        } else if (name == "--platform") {
            if (!takeValue()) return false;
            if (!engine::Application::parsePlatform(value, out.platform)) {
                error = "--platform expects android, ios, editor or desktop, not '" + value + "'";
                return false;
            }
        } else if (name == "--screenshot") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = value;
        } else if (name == "--log-level") {
            if (!takeValue()) return false;
            if (!parseLevel(value, out.logLevel)) {
                error = "--log-level expects debug, info, warn or error, not '" + value + "'";
                return false;
            }
        } else {
            // Quotes args[i] and not name, so "--foo=3" is shown as it was typed.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    // These checks wait until the loop is done, so the order of the options on the command line
    // makes no difference.
    if (!out.screenshot.empty() && out.headless) {
        error = "--screenshot needs the window: leave out --headless";
        return false;
    }
    // Only a positive count asks for the autopilot; "--jobs 0" passes without it.
    if (out.jobs > 0 && !out.autopilot) {
        error = "--jobs counts the autopilot's deliveries: give --autopilot too";
        return false;
    }
    if (out.seconds && out.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    return true;
}

}  // namespace longhaul
