/*
 * Chained Builder calls gather device ids in the order given, leaving out empty and repeated ones.
 */
#include "packages/ads/ad_request.h"

#include <algorithm>

#include "engine/app/debug.h"

namespace ads {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    if (deviceId.empty()) {
        engine::Debug::LogWarning("An empty test device id was left out of the ad request");
        return *this;
    }
    if (std::find(testDevices_.begin(), testDevices_.end(), deviceId) == testDevices_.end())
        testDevices_.push_back(deviceId);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest r;
    // A copy, so the builder can go on collecting without changing requests already built.
    r.testDevices_ = testDevices_;
    return r;
}

}  // namespace ads
