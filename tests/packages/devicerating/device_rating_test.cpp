// The device score: read from the machine, on the scale the quality presets expect, and
// forced by a setting or the environment.
#include <cstdlib>
#include <thread>

#include "engine/core/gameobject.h"
#include "engine/settings/settings.h"
#include "packages/devicerating/device_rating.h"
#include "tests/support/fixture.h"

using namespace devicerating;

namespace {
// Keeps a score forced from outside, or a renderer name set by a test, from deciding another
// test's result. Both the environment variable and the renderer name belong to the whole process
// rather than to a DeviceRating, so they are cleared around each test. The tests then check the
// parsers, the scoring and the choice of source separately.
class Rating : public testing_support::EngineTest {
protected:
    Rating() { unsetenv("LONGHAUL_DEVICE_SCORE"); }
    ~Rating() override {
        unsetenv("LONGHAUL_DEVICE_SCORE");
        DeviceRating::setGraphicsRenderer("");
    }
};
}  // namespace

TEST_F(Rating, ReadsMemoryAndTheFastestClockFromTheSystemFiles) {
    // The file counts in kB, so 3848572 / 1024 gives about 3758.4 MB.
    EXPECT_NEAR(ParseMemoryMB("MemTotal:       3848572 kB\nMemFree:          171348 kB\n"), 3758.4f, 0.1f);
    EXPECT_EQ(ParseMemoryMB("garbage"), 0);
    const char* desktop =
        "processor\t: 0\ncpu MHz\t\t: 1800.000\n\nprocessor\t: 1\ncpu MHz\t\t: 3600.125\n\nprocessor\t: 2\ncpu MHz\t\t: 2200\n";
    // The fastest core counts, wherever it stands in the list; here it is the second of three.
    EXPECT_FLOAT_EQ(ParseCpuInfoClockMHz(desktop), 3600.125f);
    // Some processors list no clock at all. The parser then returns 0, meaning unknown, and the
    // scoring has to cope with that.
    EXPECT_EQ(ParseCpuInfoClockMHz("processor\t: 0\nBogoMIPS\t: 38.40\nFeatures\t: fp asimd\n"), 0);

    // This reads the machine the test runs on, so only the core count and the passed-in renderer
    // can be compared exactly.
    const DeviceInfo here = DetectDevice("llvmpipe");
    EXPECT_EQ(here.cpuCores, static_cast<int>(std::thread::hardware_concurrency()));
    EXPECT_GT(here.memoryMB, 0);
    EXPECT_EQ(here.graphicsRenderer, "llvmpipe");
}

TEST_F(Rating, WeakMiddleAndStrongPhonesLandInTheirBands) {
    struct Case {
        const char* what;
        DeviceInfo device;
        // A score of exactly 12 therefore still counts as weak, not as middle.
        float low, high;  // the score lies in (low, high]
    };
    const Case cases[] = {
        {"weak phone", {4, 2048, 1400, "Mali-400 MP"}, 0, 12},
        {"old quad core", {4, 1024, 1200, "Adreno (TM) 306"}, 0, 12},
        {"middle phone", {8, 3072, 2000, "Adreno (TM) 610"}, 12, 15},
        {"strong phone", {8, 8192, 2800, "Adreno (TM) 650"}, 16, 21},
        {"desktop", {16, 32768, 3600, "AMD Radeon RX 6600"}, 16, 21},
        {"desktop on a software renderer", {16, 32768, 3600, "llvmpipe (LLVM 15.0.6, 256 bits)"}, 16, 19},
        {"nothing known", {0, 0, 0, "unknown"}, 0, 12},
    };
    for (const Case& c : cases) {
        // Even the device with nothing known must score above 0, since its lower bound is
        // exclusive too.
        const float s = ScoreDevice(c.device);
        EXPECT_GT(s, c.low) << c.what;
        EXPECT_LE(s, c.high) << c.what;
    }
    // The bands alone would let the scale drift; this fixes one exact point on it.
    EXPECT_FLOAT_EQ(ScoreDevice({4, 2048, 1400, ""}), 8.3f);
}

TEST_F(Rating, TheEnvironmentOutranksTheSettingWhichOutranksTheMeasurement) {
    DeviceRating rating;
    rating.Run();
    EXPECT_FALSE(rating.overridden());
    EXPECT_FLOAT_EQ(rating.totalScore(), ScoreDevice(rating.device()));

    // The setting stays in place to the end of the test, so the next step has both sources present
    // and shows which one wins, and the last one has something to fall back on.
    engine::Settings::SetFloat("devicerating.override", 12.5f);
    rating.Run();
    EXPECT_TRUE(rating.overridden());
    EXPECT_FLOAT_EQ(rating.totalScore(), 12.5f);

    setenv("LONGHAUL_DEVICE_SCORE", "16", 1);
    // Each Run reads the sources afresh, so the same object follows every change.
    rating.Run();
    EXPECT_FLOAT_EQ(rating.totalScore(), 16);

    // A value that is no number is reported and the next source is used.
    setenv("LONGHAUL_DEVICE_SCORE", "fast", 1);
    rating.Run();
    EXPECT_FLOAT_EQ(rating.totalScore(), 12.5f);
    EXPECT_TRUE(engine::Debug::contains("is not a number"));
}

TEST_F(Rating, TheRendererTheFrontEndReportsCountsInTheScore) {
    DeviceRating::setGraphicsRenderer("AMD Radeon RX 6600");
    DeviceRating hardware;
    hardware.Run();
    DeviceRating::setGraphicsRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    DeviceRating software;
    software.Run();
    EXPECT_EQ(software.device().graphicsRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");
    // Both runs rate the same machine, so cores, memory and clock cancel out and only the
    // renderer's share of 2 points remains.
    EXPECT_FLOAT_EQ(hardware.totalScore() - software.totalScore(), 2);
    DeviceRating::setGraphicsRenderer("");
    EXPECT_EQ(DeviceRating::graphicsRenderer(), "unknown");
}

TEST_F(Rating, ItRatesAsAComponentOfTheObjectThatAsks) {
    // A forced score makes the result independent of the machine.
    engine::Settings::SetFloat("devicerating.override", 14);
    engine::GameObject* camera = engine::GameObject::Create("RenderCam");
    auto* rating = camera->AddComponent<DeviceRating>();
    // The call goes by method name, so the sender need not know the component's type, but renaming
    // Run would break it.
    camera->SendMessage("Run");
    EXPECT_FLOAT_EQ(rating->totalScore(), 14);
}
