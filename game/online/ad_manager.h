#pragma once
// The game's one bridge to the channel's host application: it asks the host to play a
// video, show its adverts and open its service pages, and takes the host's report that a
// video was watched. It lives on "AndroidObj", made on first use and kept across scenes.
#include <functional>

#include "engine/core/component.h"

namespace game {

class AdManager : public engine::Component {
public:
    // The bridge; made (with its object) the first time anything asks for it.
    static AdManager* instance();

    // What a watched video pays: replaced by each ShowVideo, kept after it has run.
    std::function<void()> actionCallBack;

    // The host calls below throw hostbridge::HostCallError when the host cannot answer;
    // callers decide what the player sees then.
    void ShowVideo(std::function<void()> callback);
    void KeFu();
    void YinSi();
    void Zhuxiao();
    void More();
    // The interstitial when isSheild, else the host's other advert form.
    void ShowYuanSheng(bool isSheild);

    // Entry points the host reaches by message.
    void GameVideoCallBack();
    void InitData() {}
    void SelfShow() {}
    void QuitGame() {}
    void ShowYuanShengSelf();

private:
    static void hostCall(std::string_view method);
};

}  // namespace game
