#pragma once
// The menu scene's controller on the preview camera "Bg/RenderCam": the profile header,
// the preview of the driven truck with its paint, items and the stored job's trailer, the
// first-start steps, the graphics choice from the device score, and the leaderboard rows.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/render/render_texture.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "packages/gameservices/types.h"

namespace game {

class WelcomeInit : public engine::Component {
public:
    engine::Handle<engine::AnimatorController> spin;  // the wheels' turning
    engine::Handle<engine::RenderTexture> rt;         // the preview camera's picture
    engine::Handle<engine::GameObject> truck;         // the preview truck, made at start
    engine::Handle<engine::GameObject> user;          // template of one leaderboard row
    engine::Handle<engine::Sprite> selected;          // background of the player's own row
    std::string lastLeaderBoard = "Me";

    void Start() override;
    void SetUpgrade();
    void SetQuality();
    void ChangeLeaderBoard(std::string leader);
    void LoadLeaderBoard(std::string type);
    void SetLeaderList(std::vector<std::string> ids, std::vector<gameservices::Score> scores, std::string userId);
    engine::Routine LoadImageLeaderBoard(std::shared_ptr<const gameservices::UserProfile> profile,
                                         engine::Handle<engine::RawImage> image);

    void Fields(engine::FieldVisitor& v) override;

    engine::GameObject* trailer() const { return trailer_.get(); }

private:
    void MakeTruckPreview();
    void MakeTrailerPreview();
    void FirstStart();
    void SizePreview();
    void ShowProfile();
    void ShowRows(const std::vector<gameservices::Score>& scores, const std::string& userId,
                  const std::vector<std::shared_ptr<const gameservices::UserProfile>>& profiles, float rowHeight);

    engine::Handle<engine::GameObject> trailer_;
    int leaderRequest_ = 0;  // the latest leaderboard load; older answers are dropped
};

// The paints every truck starts with, written on the menu's first start.
struct StartingPaint {
    const char* truck;
    const char* top;
    const char* bottom;
};
extern const StartingPaint kStartingPaints[7];

}  // namespace game
