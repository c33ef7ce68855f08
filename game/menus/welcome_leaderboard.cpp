// The menu's leaderboard of kilometres driven: the player's neighbourhood of all time or the
// week's top, seven rows drawn from the row template, the player's own row marked.
#include <algorithm>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/cockpit/scene_paths.h"
#include "game/menus/welcome_init.h"
#include "game/persistence/ts_tools.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"

namespace game {

using engine::GameObject;

namespace {

// Serves as the number of scores requested, the divisor of the row height and the limit on rows
// drawn, so changing it keeps all three in step.
constexpr int kRows = 7;

void ShowError(GameObject* board) {
    SetActiveAt(board, "Loading", false);
    SetActiveAt(board, "Error", true);
}

}  // namespace

// The argument is ignored and the view is read from the "Me" toggle; a missing toggle counts as
// "Top".
void WelcomeInit::ChangeLeaderBoard(std::string) {
    auto* me = SceneComponent<engine::Toggle>("UI/LeaderBoard/Show/Me");
    const std::string view = me && me->isOn() ? "Me" : "Top";
    // A repeated call for the same view sends no request. lastLeaderBoard starts as "Me", so a
    // first call with that toggle on loads nothing, and the opening load has to come through
    // LoadLeaderBoard.
    if (view == lastLeaderBoard) return;
    LoadLeaderBoard(view);
    lastLeaderBoard = view;
}

void WelcomeInit::LoadLeaderBoard(std::string type) {
    try {
        GameObject* board = SceneObject("UI/LeaderBoard");
        if (!board) {
            engine::Debug::LogWarning("The menu has no UI/LeaderBoard to show");
            return;
        }
        SetActiveAt(board, "Loading", true);
        auto& services = gameservices::GameServices::Instance();
        // Checked before the old rows are removed and the counter is raised, so a player who is
        // not signed in sees the error while the existing rows stay in place.
        if (!services.localUser().authenticated) {
            ShowError(board);
            return;
        }
        SetActiveAt(board, "Error", false);
        // Walks a copy of the child list, because detaching a row changes the list itself. The
        // child named "User" is kept.
        if (GameObject* users = ChildAt(board, "Users"))
            for (engine::Transform* row : std::vector<engine::Transform*>(users->transform()->children()))
                if (row->gameObject()->name() != "User") {
                    // Hidden and detached first, so the row has left the panel whenever its
                    // destruction takes effect.
                    row->gameObject()->SetActive(false);
                    row->SetParent(nullptr);
                    engine::Destroy(row->gameObject());
                }
        const std::string me = services.localUser().id;
        // Each load takes a new number, and an answer counts only while its number is the latest.
        // If views are switched during request 1, request 2 raises the counter and the answer to 1
        // is dropped.
        const int request = ++leaderRequest_;
        const bool around = type == "Me";
        // The answer may come after the menu is gone, so the callback holds a handle it can test
        // rather than a bare pointer.
        engine::Handle<WelcomeInit> self(this);
        services.LoadScores(
            std::string(buildconfig::kDistanceLeaderboardId),
            around ? gameservices::LeaderboardStart::PlayerCentered : gameservices::LeaderboardStart::TopScores, kRows,
            gameservices::LeaderboardCollection::Public,
            around ? gameservices::LeaderboardTimeSpan::AllTime : gameservices::LeaderboardTimeSpan::Weekly,
            [self, me, request](const gameservices::LeaderboardScoreData& data) {
                WelcomeInit* menu = self.get();
                // The menu has gone, or the player switched views before this answer came.
                if (!menu || menu->leaderRequest_ != request) return;
                if (!data.valid) {
                    engine::Debug::LogWarning("The leaderboard did not load: {}", data.status);
                    if (GameObject* board = SceneObject("UI/LeaderBoard")) ShowError(board);
                    return;
                }
                std::vector<std::string> ids;
                // The order of the ids does not matter later, since ShowRows matches profiles to
                // scores by user id.
                for (const auto& s : data.scores) ids.push_back(s.userId);
                menu->SetLeaderList(ids, data.scores, me);
            });
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The leaderboard stays as it was: {}", e.what());
    }
}

void WelcomeInit::SetLeaderList(std::vector<std::string> ids, std::vector<gameservices::Score> scores,
                                std::string userId) {
    auto* users = SceneComponent<engine::RectTransform>("UI/LeaderBoard/Users");
    if (!users) return;
    // A panel 770 high gives rows of (770 - 70) / 7 = 100. With the gaps of 10 that ShowRows
    // leaves, seven rows take 760, so they fit.
    const float h = (users->rect().height - 70) / kRows;
    engine::Handle<WelcomeInit> self(this);
    // The number is read again rather than raised, because loading the profiles belongs to the
    // same request as the scores.
    const int request = leaderRequest_;
    gameservices::GameServices::Instance().LoadUsers(
        ids, [self, scores, userId, h, request](const std::vector<std::shared_ptr<const gameservices::UserProfile>>& profiles) {
            if (WelcomeInit* menu = self.get(); menu && menu->leaderRequest_ == request) {
                // This runs from the service's callback, possibly after the try in LoadLeaderBoard
                // has ended, so it catches for itself. Rows finished before a throw stay visible.
                try {
                    menu->ShowRows(scores, userId, profiles, h);
                } catch (const std::exception& e) {
                    engine::Debug::LogWarning("The leaderboard rows are incomplete: {}", e.what());
                }
            }
        });
    // The loading sign goes once the scores are in and the profiles are requested; the rows follow
    // when the profiles arrive.
    SetActiveAt(SceneObject("UI/LeaderBoard"), "Loading", false);
}

void WelcomeInit::ShowRows(const std::vector<gameservices::Score>& scores, const std::string& userId,
                           const std::vector<std::shared_ptr<const gameservices::UserProfile>>& profiles, float h) {
    GameObject* users = SceneObject("UI/LeaderBoard/Users");
    GameObject* original = user.get();
    if (!users || !original) {
        engine::Debug::LogWarning("The leaderboard has no row template or no UI/LeaderBoard/Users to fill");
        return;
    }
    // Rows are placed by their middle, downwards from the top: with h = 100 they sit at -50, -160,
    // -270 and so on.
    float y = -h / 2;
    const std::size_t n = std::min<std::size_t>(scores.size(), kRows);
    for (std::size_t i = 0; i < n; ++i) {
        const gameservices::Score& entry = scores[i];
        GameObject* row = engine::Instantiate(original, users->transform());
        auto* rect = row->GetComponent<engine::RectTransform>();
        if (rect) rect->setSizeDelta({450, h});
        std::string name;
        // Null profiles are skipped. An entry without a matching profile keeps an empty name but
        // still gets its row, rank and distance.
        for (const auto& profile : profiles)
            if (profile && profile->id == entry.userId) {
                name = profile->userName;
                if (engine::Application::platform() == engine::RuntimePlatform::Android)
                    StartCoroutine(LoadImageLeaderBoard(profile, ComponentAt<engine::RawImage>(row, "Img")));
            }
        if (rect) rect->setAnchoredPosition({0, y});
        auto* rank = ComponentAt<engine::Text>(row, "Rank/Text");
        if (rank) {
            rank->text = std::to_string(entry.rank);
            // Ranks up to 9 keep the template's font size; from 10 on, the wider number is set at
            // 15.
            if (entry.rank > 9) rank->fontSize = 15;
        }
        const std::string km = TsTools::NumberStr(static_cast<float>(entry.value));
        auto* distance = ComponentAt<engine::Text>(row, "Distance");
        if (distance) distance->text = "行驶距离 : <color=#22D800FF>" + km + " KM</color>";
        auto* userName = ComponentAt<engine::Text>(row, "UserName");
        if (userName) userName->text = name;
        // Must follow the ordinary captions, because the player's own row replaces the distance
        // text and recolours the labels already filled in.
        if (entry.userId == userId) {
            if (auto* image = row->GetComponent<engine::Image>()) {
                image->sprite = selected;
                image->color = engine::Color::white();
            }
            if (distance) {
                distance->text = "行驶距离 : <color=#ffffff>" + km + " KM</color>";
                distance->color = engine::Color::black();
            }
            if (userName) userName->color = engine::Color::white();
            if (rank) rank->color = engine::Color::white();
        }
        // Shown last, so a row copied from a hidden template appears only when it is complete.
        row->SetActive(true);
        y -= h + 10;
    }
}

engine::Routine WelcomeInit::LoadImageLeaderBoard(std::shared_ptr<const gameservices::UserProfile> profile,
                                                  engine::Handle<engine::RawImage> image) {
    // Looks ten times at intervals of 2 seconds, so it gives up after about 20. Even a picture
    // that is already there waits for the first interval.
    for (int check = 0; check < 10; ++check) {
        co_await engine::WaitForSeconds(2);
        if (profile->image.get()) {
            // Switching views can destroy the row during the wait, so the image is looked up again
            // through its handle. The shared pointer keeps the profile alive meanwhile.
            if (engine::RawImage* target = image.get()) target->texture = profile->image;
            co_return;
        }
    }
}

}  // namespace game
