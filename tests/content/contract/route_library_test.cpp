// The route library on the game's own content: for every ordered pair of cities the route
// laid for a job runs without a gap from the trailer's spawn point, along the roads' driven
// lanes (where traffic drives the same way), into the destination's delivery bay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "game/scene/navigation_path.h"
#include "packages/spline/spline.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

constexpr float Gap = 5;            // metres between one piece's end and the next one's start (a lane apart)

struct Leg {
    std::string name;
    Vector3 start, end;
    std::vector<Vector3> points;
};

float flat(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

Leg legOf(Transform* piece) {
    Leg leg{piece->gameObject()->name(), {}, {}, {}};
    for (Transform* p : piece->children()) leg.points.push_back(p->position());
    auto* path = piece->gameObject()->GetComponent<game::NavigationPath>();
    std::string lower = leg.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool reversed = (path && !path->IsArrowsStraight) || lower.find("enter") != std::string::npos;
    if (reversed) std::reverse(leg.points.begin(), leg.points.end());
    leg.start = leg.points.front();
    leg.end = leg.points.back();
    return leg;
}

// Distance on the ground from p to the segment a-b, and the segment's height there.
float toSegment(Vector3 p, Vector3 a, Vector3 b, float* height = nullptr) {
    const Vector2 q{p.x, p.z}, u{a.x, a.z}, v{b.x, b.z};
    const Vector2 d = v - u;
    const float len2 = d.x * d.x + d.y * d.y;
    const float t = len2 > 0 ? std::clamp(((q.x - u.x) * d.x + (q.y - u.y) * d.y) / len2, 0.0f, 1.0f) : 0;
    if (height) *height = a.y + (b.y - a.y) * t;
    return Vector2::Distance(q, u + d * t);
}

// On the lane of one of the map's roads that traffic drives the same way: within a metre and
// a half of its line; the lane's height there in *road.
bool onALane(Vector3 p, Vector3 heading, float* road) {
    for (Transform* region : Scene::Find("Map")->transform()->children())
        for (const char* side : {"Forward", "Backward"}) {
            Transform* lane = region->Find(std::string("Lanes/") + side);
            if (!lane || lane->childCount() < 2) continue;
            const int sign = std::string(side) == "Forward" ? 1 : -1;
            for (int i = 0; i + 1 < lane->childCount(); ++i) {
                const Vector3 a = lane->GetChild(i)->position(), b = lane->GetChild(i + 1)->position();
                const Vector3 along = (b - a) * static_cast<float>(sign);
                if (along.x * heading.x + along.z * heading.z <= 0) continue;  // the other way
                if (toSegment(p, a, b, road) < 1.5f) return true;
            }
        }
    return false;
}

class RouteLibrary : public testing_support::EngineTest {};

TEST_F(RouteLibrary, EveryTripChainsFromTheTrailerToTheBayAlongTheRoads) {
    Prefs::FirstRun = false;
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step();
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    ASSERT_NE(init, nullptr);
    for (const auto& from : game::Custom::AllCities)
        for (const auto& to : game::Custom::AllCities) {
            if (from.city == to.city) continue;
            const std::string a(from.english), b(to.english);
            SCOPED_TRACE(a + " -> " + b);
            Prefs::Job::From = a;
            Prefs::Job::To = b;
            init->SetNavigation(true, false);
            ASSERT_TRUE(init->_navPath);
            std::vector<Leg> legs;
            for (Transform* piece : init->_navPath->transform()->children()) legs.push_back(legOf(piece));
            ASSERT_GE(legs.size(), 3u) << "a way out, at least one road, a way in";

            const Vector3 trailer = game::SceneObject("Areas/SpawnPoints/" + a + "/TrailerSpawn")->transform()->position();
            const Vector3 bay = game::SceneObject("Areas/DeliverAreas/" + b + "/ParkPoint")->transform()->position();
            std::vector<bool> used(legs.size(), false);
            ASSERT_EQ(legs[0].name, a + "Exit(Clone)");
            EXPECT_LT(flat(legs[0].start, trailer), Gap);
            used[0] = true;
            Vector3 at = legs[0].end;
            std::string last = legs[0].name;
            for (std::size_t n = 1; n < legs.size(); ++n) {
                std::size_t next = legs.size();
                for (std::size_t i = 0; i < legs.size(); ++i)
                    if (!used[i] && flat(legs[i].start, at) < Gap) next = i;
                ASSERT_LT(next, legs.size()) << "nothing goes on from the end of " << last;
                used[next] = true;
                at = legs[next].end;
                last = legs[next].name;
            }
            EXPECT_EQ(last, b + "Enter(Clone)");
            EXPECT_LT(flat(at, bay), Gap);
            for (const Leg& leg : legs) {
                // 3 m above where a rescued truck's root rides (0.8 m over the road): in town
                // over the level plaza, on the road over the lane as it rises and falls.
                if (leg.name.find("Exit") != std::string::npos || leg.name.find("Enter") != std::string::npos) {
                    for (const Vector3& p : leg.points) EXPECT_NEAR(p.y, 3.8f, 0.01f) << leg.name;
                    continue;
                }
                for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
                    const Vector3 p = leg.points[i];
                    float road = 0;
                    const bool on = onALane(p, leg.points[i + 1] - p, &road);
                    EXPECT_TRUE(on) << leg.name << " leaves the driven lane at " << p.x << ", " << p.z;
                    if (!on) break;
                    EXPECT_NEAR(p.y, road + 3.8f, 0.05f) << leg.name << " at " << p.x << ", " << p.z;
                }
            }
            EXPECT_NE(game::SceneObject("Areas/DeliverAreas/" + b + "/ParkSpot(Clone)"), nullptr);
            step();
        }
    EXPECT_EQ(errors(), 0);
}

}  // namespace
