#pragma once
// One of the host's service pages (customer service, privacy policy, account
// cancellation, more content), shown over the game until the player closes it. While it is
// up it takes every click (see screen_shield.h).
#include <string>

#include "engine/core/component.h"

namespace hostbridge {

class ServicePage : public engine::Component {
public:
    static ServicePage& Get();

    void Show(std::string title, std::string body);
    void Close();

    bool visible() const { return visible_; }
    const std::string& title() const { return title_; }
    const std::string& body() const { return body_; }

private:
    bool visible_ = false;
    std::string title_, body_;
};

}  // namespace hostbridge
