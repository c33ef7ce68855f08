/*
 * Holds the page's text and visibility, and moves the click shield in step with them.
 */
#include "packages/hostbridge/service_page.h"

#include "engine/core/registry.h"
#include "packages/ads/persistent_overlay.h"
#include "packages/hostbridge/screen_shield.h"

namespace hostbridge {

ServicePage& ServicePage::Get() { return ads::PersistentOverlay<ServicePage>("ServicePage"); }

void ServicePage::Show(std::string title, std::string body) {
    visible_ = true;
    title_ = std::move(title);
    body_ = std::move(body);
    SetScreenShield(*this, true);
}

// The title and body keep their last values; only the flag and the shield change.
void ServicePage::Close() {
    visible_ = false;
    SetScreenShield(*this, false);
}

LH_REGISTER_COMPONENT(ServicePage, t) { t.method("Close", &ServicePage::Close); }

}  // namespace hostbridge
