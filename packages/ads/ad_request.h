#pragma once
// What a video is asked for with: the devices that are to get test videos.
#include <string>
#include <vector>

namespace ads {

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddTestDevice(const std::string& deviceId);
        AdRequest Build() const;

    private:
        std::vector<std::string> testDevices_;
    };

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    bool namesTestDevices() const { return !testDevices_.empty(); }

private:
    std::vector<std::string> testDevices_;
};

}  // namespace ads
