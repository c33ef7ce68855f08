#pragma once
// The services answer on a later frame, never inside the call that asked: the game's
// callbacks run at the start of the next frame, on the main thread.
#include <functional>
#include <vector>

namespace gameservices {

class DeferredAnswers {
public:
    void Post(std::function<void()> answer);
    // Runs the answers posted before this call; those posted while they run wait a frame.
    void RunDue();

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace gameservices
