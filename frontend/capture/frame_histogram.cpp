/*
 * Collects frame times and turns them into figures for a closing summary. add() stores each time
 * in order, and the percentile, rate and band methods work them out afresh from that list when
 * asked. addLongFrame() feeds a separate short ranking, which only summary() joins to the rest.
 */
#include "frontend/capture/frame_histogram.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace frontend {

void FrameHistogram::add(double seconds) {
    // Written as a negation so that NaN is dropped along with negative times.
    if (!(seconds >= 0)) return;
    times_.push_back(seconds);
    total_ += seconds;
}

double FrameHistogram::percentile(double share) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    // Rounds to the nearest rank: for 11 frames, 0.99 gives 9.9 + 0.5, so index 10, the longest.
    size_t at = size_t(std::clamp(share, 0.0, 1.0) * double(sorted.size() - 1) + 0.5);
    // Works on the copy because ratesPerSecond() needs times_ in the order the frames came.
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(at), sorted.end());
    return sorted[at];
}

double FrameHistogram::longest() const { return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end()); }

FrameHistogram::Rates FrameHistogram::ratesPerSecond() const {
    std::vector<double> rates;
    double clock = 0;
    int frames = 0;
    for (double t : times_) {
        clock += t;
        ++frames;
        // The frame that crosses the second belongs to the group: three frames of 0.4 s make 3 /
        // 1.2 = 2.5. An unfinished group at the end is left out once there is a full one.
        if (clock >= 1.0) {
            rates.push_back(frames / clock);
            clock = 0;
            frames = 0;
        }
    }
    // A run shorter than a second has one rate: its own.
    if (rates.empty() && clock > 0) rates.push_back(frames / clock);
    if (rates.empty()) return {};
    std::sort(rates.begin(), rates.end());
    // With an even count the median is the upper of the middle two.
    return {rates.front(), rates[rates.size() / 2], rates.back()};
}

std::vector<int> FrameHistogram::bands() const {
    std::vector<int> out(kBands, 0);
    for (double t : times_) {
        // Bounds are inclusive. A frame of 18 ms passes 16.7 but not 20 and lands in band 1; one
        // of 60 ms stops at the last band.
        int band = 0;
        while (band < kBands - 1 && t * 1000 > kBandsMs[band]) ++band;
        ++out[size_t(band)];
    }
    return out;
}

void FrameHistogram::addLongFrame(double seconds, std::string description) {
    if (long_.size() == kLongFramesKept && seconds <= long_.back().first) return;
    // Inserting before the first shorter entry keeps the list longest first, with equal times in
    // order of arrival.
    auto at = std::find_if(long_.begin(), long_.end(), [&](const auto& l) { return l.first < seconds; });
    long_.insert(at, {seconds, std::move(description)});
    if (long_.size() > kLongFramesKept) long_.pop_back();
}

std::string FrameHistogram::summary() const {
    Rates r = ratesPerSecond();
    std::string text = fmt::format("FPS per second {:.0f}/{:.0f}/{:.0f} (lowest/median/highest), frame ms p50 {:.1f} "
                                   "p99 {:.1f} max {:.1f};",
                                   r.lowest, r.median, r.highest, percentile(0.5) * 1000, percentile(0.99) * 1000,
                                   longest() * 1000);
    std::vector<int> counts = bands();
    for (int b = 0; b < kBands; ++b) {
        if (b < kBands - 1) text += fmt::format(" <={:g} ms: {}", kBandsMs[b], counts[size_t(b)]);
        else text += fmt::format(" >{:g}: {}", kBandsMs[kBands - 2], counts[size_t(b)]);
        if (b < kBands - 1) text += ",";
    }
    if (!long_.empty()) {
        text += "; longest frames:";
        for (const auto& l : long_) text += " [" + l.second + "]";
    }
    return text;
}

}  // namespace frontend
