#pragma once
// Every frame time of a run, for the figures at its end: the frame rate per second of the
// run (lowest, median, highest), percentiles, the longest frame and how many frames fell in
// each band of a histogram. A hitch shows here even when the average looks fine.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

class FrameHistogram {
public:
    // Upper bounds of the bands in milliseconds; the last band holds everything longer.
    static constexpr double kBandsMs[] = {16.7, 20, 25, 33.3, 50};
    static constexpr int kBands = int(std::size(kBandsMs)) + 1;

    void add(double seconds);
    int frames() const { return int(times_.size()); }
    double seconds() const { return total_; }
    // The frame time below which the given share of frames lie (0.5: the median), in seconds.
    double percentile(double share) const;
    double longest() const;
    // Frames per second over each whole second of the run.
    struct Rates {
        double lowest = 0, median = 0, highest = 0;
    };
    Rates ratesPerSecond() const;
    std::vector<int> bands() const;
    // A long frame with what it did ("frame 590 at 12.3 s: 106 ms (game 2 ms, drawing
    // 104 ms): region on: Leipzig 31 ms"), ranked by seconds (the window gives the time its
    // own thread worked); the first few are kept for the summary.
    static constexpr size_t kLongFramesKept = 5;
    void addLongFrame(double seconds, std::string description);
    const std::vector<std::pair<double, std::string>>& longFrames() const { return long_; }
    // "FPS per second 55/61/64 (lowest/median/highest), frame ms p50 16.2 p99 21.0 max 24.3;
    //  <=16.7 ms: 812, <=20: 120, ..., >50: 0", then the long frames kept, longest first.
    std::string summary() const;

private:
    std::vector<double> times_;
    double total_ = 0;
    std::vector<std::pair<double, std::string>> long_;  // longest first
};

}  // namespace frontend
