/*
 * Keeps the latest 120 frame times in a ring and derives the read-out's figures from them. Once
 * full, each new time replaces the oldest. Only the first count_ slots are read; their order
 * doesn't matter to a mean or maximum.
 */
#include "frontend/capture/frame_timer.h"

#include <fmt/format.h>

#include <algorithm>

namespace frontend {

void FrameTimer::add(double seconds) {
    times_[size_t(next_)] = seconds;
    next_ = (next_ + 1) % int(times_.size());
    count_ = std::min(count_ + 1, int(times_.size()));
}

double FrameTimer::averageSeconds() const {
    if (count_ == 0) return 0;
    double sum = 0;
    for (int i = 0; i < count_; ++i) sum += times_[size_t(i)];
    return sum / count_;
}

double FrameTimer::worstSeconds() const {
    return count_ ? *std::max_element(times_.begin(), times_.begin() + count_) : 0;
}

// Inverts the mean time instead of averaging rates: frames of 10 and 30 ms give 50 FPS, not 67.
double FrameTimer::framesPerSecond() const {
    double a = averageSeconds();
    return a > 0 ? 1.0 / a : 0;
}

std::string FrameTimer::readout() const {
    return fmt::format("{:.0f} FPS  {:.1f} ms  worst {:.1f} ms", framesPerSecond(), averageSeconds() * 1000,
                       worstSeconds() * 1000);
}

}  // namespace frontend
