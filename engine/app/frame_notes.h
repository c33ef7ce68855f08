#pragma once
// What a frame did that can make it long (a scene built, a map region switched on, meshes
// and pictures sent to the graphics card), for the window's report of long frames. Kept only
// while the window asks for it; otherwise a note costs the test of one flag. Main thread.
#include <chrono>
#include <string>
#include <vector>

namespace engine {

class FrameNotes {
public:
    struct Note {
        std::string what;
        double ms = -1;  // below 0: not timed
        int count = 1;   // notes of the same thing in one frame add up
    };

    static bool enabled() { return enabled_; }
    static void setEnabled(bool on);
    static void add(std::string what, double ms = -1);
    // This frame's notes; the next frame starts with none.
    static std::vector<Note> take();

    // Notes what the scope did and how long it took, at its end.
    class Timed {
    public:
        explicit Timed(const char* what, const std::string& detail = {});
        ~Timed();
        Timed(const Timed&) = delete;
        Timed& operator=(const Timed&) = delete;

    private:
        std::string what_;
        std::chrono::steady_clock::time_point began_{};
    };

private:
    static inline bool enabled_ = false;
    static inline std::vector<Note> notes_;
};

}  // namespace engine
