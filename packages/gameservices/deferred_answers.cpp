/*
 * Queues callbacks and runs them in posting order, catching each failure separately so the
 * remaining ones still run.
 */
#include "packages/gameservices/deferred_answers.h"

#include <exception>

#include "engine/app/debug.h"

namespace gameservices {

void DeferredAnswers::Post(std::function<void()> answer) {
    if (answer) pending_.push_back(std::move(answer));
}

void DeferredAnswers::RunDue() {
    // Emptied before the loop, so an answer that posts another never grows the vector being
    // iterated.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& answer : due) {
        try {
            answer();
        } catch (const std::exception& e) {
            engine::Debug::LogError("A game-services callback failed: {}", e.what());
        } catch (...) {
            engine::Debug::LogError("A game-services callback failed");
        }
    }
}

}  // namespace gameservices
