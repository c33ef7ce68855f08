/*
 * Collects what happened in a frame as a short list of notes, merging repeats by their text. Timed
 * measures a scope and passes the result to add() when it ends.
 */
#include "engine/app/frame_notes.h"

#include <algorithm>

namespace engine {

void FrameNotes::setEnabled(bool on) {
    enabled_ = on;
    notes_.clear();
}

void FrameNotes::add(std::string what, double ms) {
    // A frame that notes without end (nobody takes them) must not grow the list for ever.
    constexpr size_t kMostNotes = 64;
    if (!enabled_) return;
    for (Note& n : notes_)
        if (n.what == what) {
            ++n.count;
            // An untimed note holds -1, which is raised to 0 before adding: -1 followed by 5 ms
            // gives 5, not 4.
            if (ms >= 0) n.ms = std::max(n.ms, 0.0) + ms;
            return;
        }
    if (notes_.size() < kMostNotes) notes_.push_back({std::move(what), ms, 1});
}

std::vector<FrameNotes::Note> FrameNotes::take() {
    std::vector<Note> out;
    out.swap(notes_);
    return out;
}

FrameNotes::Timed::Timed(const char* what, const std::string& detail) {
    if (!enabled_) return;
    what_ = detail.empty() ? std::string(what) : std::string(what) + " " + detail;
    began_ = std::chrono::steady_clock::now();
}

FrameNotes::Timed::~Timed() {
    // An empty what_ marks a scope opened while notes were off, which has no start time.
    if (what_.empty()) return;
    add(std::move(what_), std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count());
}

}  // namespace engine
