#pragma once
// The services' own leaderboard screen: every leaderboard of the game with its top drivers
// and the player's own row. Plain state that the front-end draws.
#include <string>
#include <vector>

#include "packages/gameservices/score_store.h"
#include "packages/gameservices/types.h"

namespace gameservices {

class LeaderboardScreen {
public:
    static constexpr int kTopRows = 10;

    struct Row {
        int rank = 0;
        std::string name;
        std::string value;  // "23500 公里"
        bool isPlayer = false;
    };
    struct Section {
        std::string title;
        std::vector<Row> rows;
    };

    // Fills the screen from the store (all-time standings) and shows it.
    void Show(const ScoreStore& store, const LocalUser& user);
    void Close() { visible_ = false; }

    bool visible() const { return visible_; }
    const char* title() const { return "排行榜"; }
    // A line above the lists, or why there are none.
    const std::string& body() const { return body_; }
    const std::vector<Section>& sections() const { return sections_; }

private:
    bool visible_ = false;
    std::string body_;
    std::vector<Section> sections_;
};

}  // namespace gameservices
