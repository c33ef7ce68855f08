// A whole job's road on the game's own content: a Berlin -> Leipzig job taken at the Berlin
// depot, its trailer backed under and hitched from the cockpit, and a scripted driver
// steering the rig along the laid route on the on-screen wheel and pedals, in its lane and
// behind the traffic, into Leipzig's delivery area, with a quit and restart half way.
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
#include "tests/game/jobs/scripted_driver.h"
#include "tests/game/jobs/take_job.h"

namespace jobs_test {
namespace {

using Driver = ScriptedDriver;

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
    const auto job = jobs_test::TakeJobTo(*board, "Leipzig");
    ASSERT_TRUE(job);
    const int jobKm = job->Km;
    ASSERT_EQ(Prefs::Job::To.get(), "Leipzig");
    game::SceneComponent<Button>("UI/SettingsPanel/Header/Resume")->Press();
    for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) frames(1);
    ASSERT_EQ(Time::timeScale(), 1);

    Driver driver(true);  // with the traffic
    ASSERT_FALSE(driver.init->_navPath->activeSelf());
    if (!driver.cc->engineRunning) driver.db->OnClick("StartEngine");
    // The driver lines up before the waiting trailer and backs under it on the pedals and
    // the wheel: the hitch button shows and is pressed.
    GameObject* trailer = Scene::FindWithTag("Trailer");
    ASSERT_NE(trailer, nullptr);
    ASSERT_TRUE(driver.comeUnder(trailer, [this] { frames(1); }, 50 * 90))
        << "the hitch button shows, the truck at " << driver.position();
    driver.db->OnClick("ConnectTrailer");
    ASSERT_TRUE(Prefs::IsTrailerContacted);
    driver.letGo();
    driver.cruise = 55;
    ASSERT_TRUE(driver.init->_navPath->activeSelf());
    frames(195);
    EXPECT_EQ(driver.kmText(), "") << "no reading before 4 s";
    frames(10);
    ASSERT_FALSE(driver.kmText().empty()) << "the first reading at 4 s";
    // The trailer waits beside the start of the road out, whose first metres count already.
    EXPECT_LE(km(driver.kmText()), jobKm);
    EXPECT_GE(km(driver.kmText()), jobKm - 8);

    // Out of the depot and down the road on the wheel and the pedals, the km text falling
    // and the ring filling at every reading, until half the route is behind.
    driver.readRoute();
    const Vector3 start = driver.position();
    int last = km(driver.kmText());
    float ring = driver.ring();
    int frame = 0;
    auto drive = [&](Driver& d, const std::function<void(int)>& steps, const std::function<bool()>& done) {
        for (; frame < 50 * 60 * 20 && !done(); ++frame) {
            if (!d.drive()) break;
            steps(1);
            if (frame % 150 == 0) {
                EXPECT_LE(km(d.kmText()), last) << "at " << d.position();
                EXPECT_GE(d.ring(), ring) << "at " << d.position();
                last = km(d.kmText());
                ring = d.ring();
            }
        }
    };
    drive(driver, [&](int n) { frames(n); }, [&] { return driver.init->_navYuzde >= 50; });
    ASSERT_GE(driver.init->_navYuzde, 50) << "half way, at " << driver.position();
    EXPECT_GT(Driver::flat(driver.position(), start), 1000);
    EXPECT_LT(driver.worstLaneError, 2.5f) << "in its lane";
    const int halfWay = km(driver.kmText());
    EXPECT_LE(halfWay, jobKm / 2 + 1);
    EXPECT_GE(halfWay, jobKm / 2 - 4);
    // The player quits: the game saves as it closes.
    rt.Quit();
    const Vector3 quitAt = driver.position();

    // The next start: the rig where it was, the route laid again with its progress.
    Runtime fresh;
    Settings::use(openSaveStore(dir.string()));
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    Time::setFixedDeltaTime(0.02f);
    fresh.StepFrames(1, 0.02f);
    Driver again(true);
    ASSERT_TRUE(again.init->_navPath);
    EXPECT_TRUE(again.init->_navPath->activeSelf());
    EXPECT_LT(Driver::flat(again.position(), quitAt), 1.0f);
    if (!again.cc->engineRunning) again.db->OnClick("StartEngine");
    for (int i = 0; i < 205; ++i) fresh.StepFrames(1, 0.02f);
    ASSERT_FALSE(again.kmText().empty());
    EXPECT_LE(km(again.kmText()), halfWay + 1) << "the driven half counts at once";
    EXPECT_GE(again.ring(), 0.45f);

    // On to Leipzig and down its way in to the delivery area.
    again.readRoute();
    last = km(again.kmText());
    ring = again.ring();
    GameObject* prompt = game::SceneObject("UI/Autopark");
    ASSERT_NE(prompt, nullptr);
    drive(again, [&](int n) { fresh.StepFrames(n, 0.02f); }, [] { return false; });
    again.stop();
    for (int i = 0; i < 200; ++i) fresh.StepFrames(1, 0.02f);
    const Vector3 bay = game::SceneObject("Areas/DeliverAreas/Leipzig")->transform()->position();
    EXPECT_LT(Driver::flat(again.position(), bay), 15) << "in Leipzig's delivery area";
    EXPECT_LT(again.worstLaneError, 2.5f) << "in its lane";
    EXPECT_TRUE(Prefs::IsTrailerContacted) << "the trailer came along";
    EXPECT_TRUE(prompt->activeSelf()) << "the parking prompt is offered";
    EXPECT_LE(km(again.kmText()), 1);
    EXPECT_GT(again.ring(), 0.97f);
    EXPECT_FLOAT_EQ(Prefs::TrailerDamage.get(), 1) << "nothing hit on the way, traffic or kerb";
    EXPECT_FLOAT_EQ(Prefs::TruckDamage.get(), 1);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace jobs_test
