#pragma once
// An event of the ad client: handlers get the sender and the event's arguments. A handler
// may name the object that owns it; once that object is destroyed the handler is dropped,
// so a scene's controller never hears of videos after its scene has gone.
#include <exception>
#include <functional>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/object.h"

namespace ads {

class RewardBasedVideoAd;

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(RewardBasedVideoAd& sender, const Args& args)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler, engine::Object* owner = nullptr) {
        subscribers_.push_back({++lastId_, std::move(handler), engine::Handle<engine::Object>(owner), owner != nullptr});
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
    }
    std::size_t size() const { return subscribers_.size(); }

    // Each handler runs once; one that throws is logged and the others still run.
    void Raise(RewardBasedVideoAd& sender, const Args& args) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.owned && !s.owner; });
        auto current = subscribers_;  // a handler may subscribe or unsubscribe
        for (auto& s : current) {
            if (s.owned && !s.owner) continue;
            try {
                s.handler(sender, args);
            } catch (const std::exception& e) {
                engine::Debug::LogError("An ad event handler failed: {}", e.what());
            } catch (...) {
                engine::Debug::LogError("An ad event handler failed");
            }
        }
    }

private:
    struct Subscriber {
        int id;
        Handler handler;
        engine::Handle<engine::Object> owner;
        bool owned;
    };
    std::vector<Subscriber> subscribers_;
    int lastId_ = 0;
};

}  // namespace ads
