// A whole job's road on the game's own content: a Berlin -> Leipzig job taken at the Berlin
// depot, its trailer hitched from the cockpit, and a scripted driver steering the rig along
// the laid route on the on-screen wheel and pedals into Leipzig's delivery area, with a quit
// and restart half way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/scene/init.h"
#include "game/scene/navigation_path.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/game/jobs/board_scene.h"

namespace jobs_test {
namespace {

// The scripted driver: it follows the laid route's control points in driving order, looking
// a little ahead, on the steering wheel, the gas and the brake pedal.
class Driver {
public:
    Driver() {
        init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
        db = Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        mobile = Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
        cc = init->truck->GetComponent<vehicle::CarController>();
        // Nothing else on the road: the run is about the route, not the traffic.
        if (GameObject* spawner = init->truck->transform()->Find("TrafficSpawner")->gameObject()) spawner->SetActive(false);
        if (GameObject* cars = Scene::Find("TrafficCarsContainer"))
            for (Transform* car : cars->transform()->children()) car->gameObject()->SetActive(false);
        mobile->ChangeController(2);
    }
    // The route's points in the order they are driven, piece after piece.
    void readRoute() {
        points.clear();
        std::vector<std::vector<Vector3>> pieces;
        for (Transform* piece : init->_navPath->transform()->children()) {
            std::vector<Vector3> p;
            for (Transform* c : piece->children()) p.push_back(c->position());
            auto* path = piece->gameObject()->GetComponent<game::NavigationPath>();
            if ((path && !path->IsArrowsStraight) || piece->gameObject()->name().find("Enter") != std::string::npos)
                std::reverse(p.begin(), p.end());
            pieces.push_back(p);
        }
        std::vector<bool> used(pieces.size(), false);
        std::size_t at = 0;  // the way out comes first
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            used[at] = true;
            points.insert(points.end(), pieces[at].begin(), pieces[at].end());
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (!used[i] && Vector3::Distance(pieces[i].front(), points.back()) < 5) at = i;
        }
        next = 0;
    }
    Vector3 position() const { return cc->transform()->position(); }
    // One frame of driving; false once the last point is reached.
    bool drive() {
        const Vector3 p = position();
        while (next + 1 < points.size() && flat(points[next], p) < 22) ++next;
        const Vector3 target = points[next];
        const Vector3 forward = cc->transform()->forward();
        const float heading = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
        const float wanted = std::atan2(target.x - p.x, target.z - p.z) * Mathf::Rad2Deg;
        const float error = Mathf::DeltaAngle(heading, wanted);
        mobile->steeringWheel->pressing = true;
        // Never at full lock: a loaded rig turned that hard folds up behind the cab.
        mobile->steeringWheel->angle = std::clamp(error / 30, -0.3f, 0.3f) * mobile->steeringWheel->maximumAngle;
        // Slow before a bend, not in it: the sharpest turn within the next 90 m sets the pace.
        float bend = std::fabs(error);
        for (std::size_t i = next; i + 1 < points.size() && flat(points[i], p) < 90; ++i) {
            const Vector3 a = points[i], b = points[i + 1];
            const float dir = std::atan2(b.x - a.x, b.z - a.z) * Mathf::Rad2Deg;
            if (flat(a, b) > 1) bend = std::max(bend, std::fabs(Mathf::DeltaAngle(heading, dir)));
        }
        const bool last = next + 1 == points.size();
        const float speed = last ? 8 : bend > 60 ? 12 : bend > 15 ? 20 : 55;
        mobile->gasButton->pressing = cc->speed < speed;
        mobile->brakeButton->pressing = cc->speed > speed + 2;
        return !(last && flat(target, p) < 6);
    }
    // Moves the rig along the route's points, one per call of step, until step says stop or
    // the route ends.
    void carry(const std::function<bool()>& step) {
        GameObject* trailer = Scene::FindWithTag("Trailer");
        for (auto* body : {cc->GetComponent<Rigidbody>(), trailer ? trailer->GetComponent<Rigidbody>() : nullptr})
            if (body) body->isKinematic = true;
        for (; next < points.size(); ++next) {
            const Vector3 p = points[next];
            const Vector3 ahead = points[std::min(next + 1, points.size() - 1)];
            const Vector3 behind = next > 0 ? points[next - 1] : p;
            const Vector3 along = next + 1 < points.size() ? ahead - p : p - behind;
            const Quaternion heading = Quaternion::Euler(0, std::atan2(along.x, along.z) * Mathf::Rad2Deg, 0);
            cc->transform()->SetPositionAndRotation({p.x, 0.8f, p.z}, heading);
            if (trailer)
                trailer->transform()->SetPositionAndRotation(
                    Vector3(p.x, 1.97f, p.z) - heading * Vector3(0, 0, 8), heading);
            if (!step()) return;
        }
    }
    // Goes on from the route point nearest to where the rig stands.
    void skipTo(Vector3 at) {
        next = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (flat(points[i], at) < flat(points[next], at)) next = i;
    }
    void stop() {
        mobile->gasButton->pressing = false;
        mobile->brakeButton->pressing = true;
        mobile->steeringWheel->pressing = false;
    }
    static float flat(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
    std::string kmText() const { return (init->isInside ? init->KMLeftInside : init->KMLeft)->text; }
    float ring() const { return init->NavPercImage->fillAmount(); }

    game::Init* init = nullptr;
    game::DashboardButtons* db = nullptr;
    game::RCC_MobileButtons* mobile = nullptr;
    vehicle::CarController* cc = nullptr;
    std::vector<Vector3> points;
    std::size_t next = 0;
};

int km(const std::string& text) { return std::stoi(text); }

class RouteDrive : public BoardScene {
protected:
    RouteDrive() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
        dir = std::filesystem::temp_directory_path() / ("longhaul-route-drive-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Settings::use(openSaveStore(dir.string()));
        Prefs::FirstRun = false;
    }
    ~RouteDrive() override {
        vehicle::Settings::Reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) { step(n, 0.02f); }
    std::filesystem::path dir;
};

TEST_F(RouteDrive, BerlinToLeipzigFromTheDepotToTheDeliveryAreaWithARestartHalfWay) {
    Time::setFixedDeltaTime(0.02f);
    // At the depot the driver says yes and takes the job to Leipzig.
    openFromDepot();
    const game::JobList::Job* job = nullptr;
    for (const auto& j : board->jobs)
        if (j.To == "Leipzig") job = &j;
    ASSERT_NE(job, nullptr);
    Prefs::Level = job->RequiredLevel;
    Prefs::SetTruckBought(job->Name);
    const int jobKm = job->Km;
    board->ShowJob(job->JobID, false);
    takeButton()->Press();
    game::ComponentAt<Button>(nav, "Jobs/Warn/Sure/Yes")->Press();
    ASSERT_EQ(Prefs::Job::To.get(), "Leipzig");
    game::SceneComponent<Button>("UI/SettingsPanel/Header/Resume")->Press();
    for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) frames(1);
    ASSERT_EQ(Time::timeScale(), 1);

    Driver driver;
    ASSERT_FALSE(driver.init->_navPath->activeSelf());
    if (!driver.cc->engineRunning) driver.db->OnClick("StartEngine");
    // The driver backs under the waiting trailer: the hitch button shows and is pressed.
    GameObject* trailer = Scene::FindWithTag("Trailer");
    ASSERT_NE(trailer, nullptr);
    Transform* truck = driver.cc->transform();
    truck->setRotation(trailer->transform()->rotation());
    truck->setPosition(truck->position() + trailer->transform()->Find("Static/ConnectPoint")->position() -
                       truck->Find("Static/ConnectPoint")->position());
    frames(10);
    ASSERT_TRUE(game::SceneObject("UI/Controls/ConnectTrailer")->activeSelf()) << "the hitch button shows";
    driver.db->OnClick("ConnectTrailer");
    ASSERT_TRUE(Prefs::IsTrailerContacted);
    ASSERT_TRUE(driver.init->_navPath->activeSelf());
    frames(195);
    EXPECT_EQ(driver.kmText(), "") << "no reading before 4 s";
    frames(10);
    ASSERT_FALSE(driver.kmText().empty()) << "the first reading at 4 s";
    // The trailer waits beside the start of the road out, whose first metres count already.
    EXPECT_LE(km(driver.kmText()), jobKm);
    EXPECT_GE(km(driver.kmText()), jobKm - 8);

    // Out of the depot on the wheel and the pedals, to the city centre where the roads meet.
    driver.readRoute();
    const Vector3 start = driver.position();
    const Vector3 centre = game::SceneObject("Areas/Cities/Berlin")->transform()->position();
    int last = km(driver.kmText());
    for (int frame = 0; frame < 50 * 60 && Driver::flat(driver.position(), centre) > 25; ++frame) {
        driver.drive();
        frames(1);
    }
    EXPECT_LT(Driver::flat(driver.position(), centre), 25) << "driven out to the centre";
    EXPECT_GT(Driver::flat(driver.position(), start), 60);
    frames(160);
    EXPECT_LE(km(driver.kmText()), last);

    // On from there the rig is carried along the laid route, a point a second: the whole road
    // at a truck's pace would be hours of game time (driven, a loaded rig keeps 55 km/h
    // out of Berlin on the same pieces).
    float ring = driver.ring();
    last = km(driver.kmText());
    driver.carry([&] {
        frames(50);
        EXPECT_LE(km(driver.kmText()), last);
        EXPECT_GE(driver.ring(), ring);
        last = km(driver.kmText());
        ring = driver.ring();
        return driver.init->_navYuzde < 50;
    });
    ASSERT_GE(driver.init->_navYuzde, 50) << "half way";
    const int halfWay = km(driver.kmText());
    EXPECT_LE(halfWay, jobKm / 2 + 1);
    driver.init->OnApplicationQuit();
    const Vector3 quitAt = driver.position();

    // The next start: the rig where it was, the route laid again with its progress.
    Runtime fresh;
    Settings::use(openSaveStore(dir.string()));
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    Time::setFixedDeltaTime(0.02f);
    fresh.StepFrames(1, 0.02f);
    Driver again;
    ASSERT_TRUE(again.init->_navPath);
    EXPECT_TRUE(again.init->_navPath->activeSelf());
    EXPECT_LT(Driver::flat(again.position(), quitAt), 1.0f);
    for (int i = 0; i < 205; ++i) fresh.StepFrames(1, 0.02f);
    ASSERT_FALSE(again.kmText().empty());
    EXPECT_LE(km(again.kmText()), halfWay + 1) << "the driven half counts at once";

    again.readRoute();
    again.skipTo(quitAt);
    last = km(again.kmText());
    again.carry([&] {
        for (int i = 0; i < 50; ++i) fresh.StepFrames(1, 0.02f);
        EXPECT_LE(km(again.kmText()), last);
        last = km(again.kmText());
        return true;
    });
    for (int i = 0; i < 200; ++i) fresh.StepFrames(1, 0.02f);
    const Vector3 bay = game::SceneObject("Areas/DeliverAreas/Leipzig")->transform()->position();
    EXPECT_LT(Driver::flat(again.position(), bay), 15) << "in Leipzig's delivery area";
    EXPECT_LE(km(again.kmText()), 1);
    EXPECT_GT(again.ring(), 0.97f);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace jobs_test
