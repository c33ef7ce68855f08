#pragma once
// The services' own achievements screen: every achievement of the game, unlocked or not.
// Plain state that the front-end draws.
#include <string>
#include <vector>

#include "packages/gameservices/score_store.h"
#include "packages/gameservices/types.h"

namespace gameservices {

class AchievementsScreen {
public:
    struct Row {
        std::string title;
        std::string description;
        bool unlocked = false;
        double percent = 0;
    };

    void Show(const ScoreStore& store, const LocalUser& user);
    void Close() { visible_ = false; }

    bool visible() const { return visible_; }
    const char* title() const { return "成就"; }
    // "已解锁 3 / 16", or why there is no list.
    const std::string& body() const { return body_; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    bool visible_ = false;
    std::string body_;
    std::vector<Row> rows_;
};

}  // namespace gameservices
