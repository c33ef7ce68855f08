// The frame figures at the end of a window run: a hitch shows in the longest frame and in the
// last band even when the average looks fine; the frame rate is told per second of the run.
#include "frontend/capture/frame_histogram.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using frontend::FrameHistogram;

TEST(FrameHistogram, EachFrameFallsInTheBandOfItsTimeWithTheBoundsInTheLowerBand) {
    struct Case {
        double ms;
        int band;
    };
    const Case cases[] = {{1, 0}, {16.7, 0}, {16.8, 1}, {20, 1}, {25, 2}, {33.3, 3}, {33.4, 4}, {50, 4}, {50.1, 5},
                          {900, 5}};
    for (const Case& c : cases) {
        FrameHistogram h;
        h.add(c.ms / 1000);
        std::vector<int> bands = h.bands();
        ASSERT_EQ(int(bands.size()), FrameHistogram::kBands);
        for (int b = 0; b < FrameHistogram::kBands; ++b) EXPECT_EQ(bands[size_t(b)], b == c.band ? 1 : 0) << c.ms << " ms";
    }
}

TEST(FrameHistogram, ASlowSecondShowsAsTheLowestRateAndOneHitchAsTheLongestFrame) {
    // Frame times a power of two apart, so the seconds add up exactly.
    FrameHistogram h;
    for (int i = 0; i < 128; ++i) h.add(1.0 / 64);  // two seconds at 64
    for (int i = 0; i < 32; ++i) h.add(1.0 / 32);   // one at 32
    h.add(0.25);                                     // a hitch in a second of 49 frames
    for (int i = 0; i < 48 + 64; ++i) h.add(1.0 / 64);
    FrameHistogram::Rates r = h.ratesPerSecond();
    EXPECT_DOUBLE_EQ(r.lowest, 32);
    EXPECT_DOUBLE_EQ(r.median, 64);
    EXPECT_DOUBLE_EQ(r.highest, 64);
    EXPECT_DOUBLE_EQ(h.longest(), 0.25);
    EXPECT_DOUBLE_EQ(h.percentile(0.5), 1.0 / 64);
    EXPECT_EQ(h.bands().back(), 1) << "the hitch";
    EXPECT_EQ(h.frames(), 273);
}

TEST(FrameHistogram, AnEmptyOrShortRunAndUnusableTimesGiveSaneFigures) {
    FrameHistogram empty;
    empty.add(-1);
    empty.add(std::nan(""));
    EXPECT_EQ(empty.frames(), 0);
    EXPECT_EQ(empty.ratesPerSecond().median, 0);
    EXPECT_EQ(empty.percentile(0.99), 0);
    EXPECT_NE(empty.summary().find("FPS"), std::string::npos);

    FrameHistogram shorter;  // less than a second: its own rate
    for (int i = 0; i < 10; ++i) shorter.add(0.02);
    EXPECT_NEAR(shorter.ratesPerSecond().lowest, 50, 1e-6);
    EXPECT_NEAR(shorter.ratesPerSecond().highest, 50, 1e-6);
}

}  // namespace

TEST(FrameHistogram, TheLongestFramesAreKeptLongestFirstWithWhatTheyDid) {
    FrameHistogram h;
    const double ms[] = {60, 120, 55, 90, 70, 51, 200};
    for (double m : ms) h.addLongFrame(m / 1000, "frame of " + std::to_string(int(m)));
    ASSERT_EQ(h.longFrames().size(), FrameHistogram::kLongFramesKept);
    std::vector<std::string> kept;
    for (const auto& l : h.longFrames()) kept.push_back(l.second);
    EXPECT_EQ(kept, (std::vector<std::string>{"frame of 200", "frame of 120", "frame of 90", "frame of 70",
                                              "frame of 60"}));
    EXPECT_NE(h.summary().find("longest frames: [frame of 200] [frame of 120]"), std::string::npos);
}
