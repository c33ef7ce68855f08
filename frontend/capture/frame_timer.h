#pragma once
// Frame times over the last second or so, for the developer read-out (F3).
#include <array>
#include <string>

namespace frontend {

class FrameTimer {
public:
    void add(double seconds);
    double averageSeconds() const;
    double worstSeconds() const;
    double framesPerSecond() const;
    int samples() const { return count_; }
    // "112 FPS  8.9 ms  worst 12.1 ms"
    std::string readout() const;

private:
    std::array<double, 120> times_{};
    int next_ = 0, count_ = 0;
};

}  // namespace frontend
