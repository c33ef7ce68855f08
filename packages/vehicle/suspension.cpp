/*
 * Gives each wheel a spring and a damper worked out from the load it is to carry, in one pass that
 * keeps no state between calls and leaves the wheels as they were when the input can't be used.
 */
#include "packages/vehicle/suspension.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float rideFrequency = 1.6f;  // Hz
constexpr float dampingRatio = 0.35f;
constexpr float leastShare = 0.05f;  // of the load, for a group far from it
}  // namespace

void TuneSuspension(const std::vector<engine::WheelCollider*>& wheels, const std::vector<float>& z,
                    float supportedMass, float centreZ) {
    std::size_t n = wheels.size();
    if (n == 0 || z.size() != n || !(supportedMass > 0)) return;
    std::vector<float> sorted = z;
    std::sort(sorted.begin(), sorted.end());
    float split = sorted.front(), widest = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (sorted[i] - sorted[i - 1] > widest) {
            widest = sorted[i] - sorted[i - 1];
            split = (sorted[i] + sorted[i - 1]) * 0.5f;
        }
    float frontZ = 0, rearZ = 0;
    int front = 0, rear = 0;
    for (float v : z) {
        // With no gap above 0.05 the wheels count as one group: front stays 0 and each wheel gets
        // 1/n of the mass.
        if (widest > 0.05f && v > split) {
            frontZ += v;
            ++front;
        } else {
            rearZ += v;
            ++rear;
        }
    }
    float frontShare = 0;
    if (front > 0) {
        frontZ /= static_cast<float>(front);
        rearZ /= static_cast<float>(rear);
        // Wheels at z 2, -1 and -2 split at 0.5; a centre at 0 then puts 1.5 / 3.5, about 0.43, on
        // the front. The clamp keeps a centre beyond either group from giving a zero or negative
        // spring.
        frontShare = std::clamp((centreZ - rearZ) / (frontZ - rearZ), leastShare, 1.0f - leastShare);
    }
    float omega = 2.0f * engine::Mathf::PI * rideFrequency;
    for (std::size_t i = 0; i < n; ++i) {
        bool isFront = front > 0 && z[i] > split;
        float load = supportedMass * (isFront ? frontShare / static_cast<float>(front)
                                              : (1.0f - frontShare) / static_cast<float>(rear));
        // A mass m swings at omega on a spring of m * omega²: 1000 kg needs about 101000 N/m.
        wheels[i]->spring = load * omega * omega;
        wheels[i]->damper = 2.0f * dampingRatio * omega * load;
    }
}

}  // namespace vehicle
