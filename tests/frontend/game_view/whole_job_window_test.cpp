// A job played in the window on the real driving scene, pictured where the player looks:
// the guide arrow over the cab toward the waiting trailer, the arrow and the parking prompt
// in the destination's delivery area, the slider while backing in, the results panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/jobs/open_job_list.h"
#include "game/persistence/prefs.h"
#include "tests/frontend/game_view/game_window_fixture.h"
#include "tests/game/jobs/scripted_driver.h"
#include "tests/game/jobs/take_job.h"

namespace {

using namespace engine;
using frontend::Picture;
using game::Prefs;

// The arrow's green.
bool arrowGreen(const std::uint8_t* p) { return p[1] > 170 && p[0] < 110 && p[2] < 150 && p[1] > p[0] + 80; }

// Plays the driving scene in a real window. The game advances by stepping the runtime without
// drawing, and a picture is drawn only at the moments the test examines.
class WholeJobInTheWindow : public gl_test::GameWindowTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would use a window that was never opened.
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(createView());
        fitScreen();
        Application::setPlatform(RuntimePlatform::Android);
        // Holds the date at noon on 24 December 2026, so a run does not depend on the day it is
        // made.
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        // The preferences are set before loadMain so that the scene already finds them when it
        // starts.
        Prefs::FirstRun = false;
        Prefs::SetTruckBought("CurtainSide");
        loadMain();
        // The same 0.02 s as one step of frames(), so 50 frames are one second of game time; the
        // loop limits below are written as 50 * seconds.
        Time::setFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        GameWindowTest::TearDown();
        // The provider is static and would otherwise carry the fixed date into later tests.
        DateTime::setNowProvider(nullptr);
    }
    // Frames of the game without drawing them: only the pictures are drawn.
    void frames(int n) { rt.StepFrames(n, 0.02f); }
    static int green(const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += arrowGreen(p.pixel(x, y));
        return n;
    }
    // The arrow's pixels in the picture: its green, less what is green without it.
    int arrowPixels(const Picture& p) {
        // The picture passed in must show the present moment, with no game step since it was
        // drawn, or the two counts would differ by more than the arrow. For example, 900 green
        // pixels with it and 700 without give 200.
        GameObject* arrow = game::SceneObject("Truck/Arrow");
        arrow->SetActive(false);
        view->draw(width(), height(), timer);
        const int without = green(picture());
        // Leaves the arrow active whatever it was before, so call this only while the arrow is
        // showing.
        arrow->SetActive(true);
        return green(p) - without;
    }
    // False for a missing object, and also for one that is active itself under a hidden parent.
    bool shown(const std::string& path) const {
        GameObject* g = game::SceneObject(path);
        return g && g->activeInHierarchy();
    }
};

TEST_F(WholeJobInTheWindow, TheArrowThePromptAndTheResultsAsThePlayerSeesThem) {
    Prefs::CurrentCity = std::string("Berlin");
    auto* board = game::SceneComponent<game::JobList>("UI/SettingsPanel/Navigation");
    auto* depot = game::SceneComponent<game::OpenJobList>("Map/Cities/Berlin/BerlinRepair/Jobs");
    ASSERT_TRUE(board && depot);
    depot->ShowList();
    frames(1);
    ASSERT_TRUE(jobs_test::TakeJobTo(*board, "Leipzig"));
    game::SceneComponent<Button>("UI/SettingsPanel/Header/Resume")->Press();
    // Waits up to 600 frames for the time scale to return to 1. Running out of frames is no
    // failure here; the checks that follow would show it.
    for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) frames(1);

    jobs_test::ScriptedDriver driver;
    if (!driver.cc->engineRunning) driver.db->OnClick("StartEngine");
    frames(120);
    GameObject* arrow = game::SceneObject("Truck/Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->activeSelf()) << "the trailer waits across the yard";
    Picture toTrailer = draw("job-arrow-to-trailer");
    EXPECT_GT(arrowPixels(toTrailer), 150) << "the arrow over the cab is drawn";

    GameObject* trailer = Scene::FindWithTag("Trailer");
    ASSERT_NE(trailer, nullptr);
    // The driver only works the controls; the callback steps the game one frame at a time so that
    // the truck moves.
    ASSERT_TRUE(driver.comeUnder(trailer, [this] { frames(1); }));
    draw("job-hitch-button");
    driver.db->OnClick("ConnectTrailer");
    ASSERT_TRUE(Prefs::IsTrailerContacted);
    driver.letGo();
    driver.cruise = 55;
    frames(60);
    Transform* truck = driver.cc->transform();

    // To where the road meets Leipzig's plaza, and on along the route into the area.
    driver.readRoute();
    const Vector3 centre = game::SceneObject("Areas/Cities/Leipzig")->transform()->position();
    std::size_t at = 0;
    // Picks the first road point within 300 of the city's centre. Index 0 stands for "none found",
    // and stopping one short of the end guarantees that the next point exists for the heading.
    for (std::size_t i = 0; i + 1 < driver.path.size() && !at; ++i)
        if (driver.path[i].road && jobs_test::ScriptedDriver::flat(driver.path[i].at, centre) < 300) at = i;
    ASSERT_GT(at, 0u);
    const Vector3 p = driver.path[at].at, q = driver.path[at + 1].at;
    const Quaternion yaw = Quaternion::Euler(0, jobs_test::ScriptedDriver::yaw(q - p), 0);
    // Offset and turn are taken before anything moves. Truck and trailer then turn as one rigid
    // body, which keeps them lined up at the hitch: with the trailer facing +z and the road
    // heading +x, a truck 5 ahead in z ends 5 ahead in x.
    const Vector3 rigOffset = truck->position() - trailer->transform()->position();
    const Quaternion turn = yaw * Quaternion::Inverse(trailer->transform()->rotation());
    trailer->transform()->SetPositionAndRotation({p.x, trailer->transform()->position().y, p.z}, yaw);
    truck->SetPositionAndRotation(trailer->transform()->position() + turn * rigOffset, turn * truck->rotation());
    frames(30);
    driver.follow(driver.path);
    GameObject* bay = game::SceneObject("Areas/DeliverAreas/Leipzig/ParkSpot(Clone)");
    ASSERT_NE(bay, nullptr);
    const Vector3 b = bay->transform()->position(), forward = bay->transform()->forward(), right = bay->transform()->right();
    // At most 6000 frames, or 120 seconds, ending early once 70 or less of the route remains.
    for (int i = 0; i < 50 * 120 && driver.remaining() > 70; ++i) {
        driver.drive();
        frames(1);
    }
    driver.cruise = 18;
    // Passes beside the bay, 6 to its right, from 40 in front of it to 48 behind, which leaves the
    // rig placed for backing in.
    driver.follow(std::vector<Vector3>{driver.position(), b + right * 6 + forward * 40, b + right * 6 - forward * 48});
    bool pictured = false;
    for (int i = 0; i < 50 * 90 && driver.drive(); ++i) {
        frames(1);
        // One picture, taken when button and arrow show together, after half a second more in
        // which the driver is not called.
        if (!pictured && shown("UI/Autopark/Bg/Button") && arrow->activeSelf()) {
            frames(25);
            Picture inArea = draw("job-arrow-to-bay-and-prompt");
            EXPECT_GT(arrowPixels(inArea), 0) << "the arrow toward the bay is drawn";
            EXPECT_GT(count(inArea, game::SceneObject("UI/Autopark/Bg/Button"), [](const std::uint8_t* px) {
                          return px[0] > 200 && px[1] > 200 && px[2] > 200;
                      }),
                      50)
                << "the prompt's button and its caption are drawn";
            pictured = true;
        }
    }
    EXPECT_TRUE(pictured) << "the prompt and the arrow showed in the area";

    // The starting point is copied once and stays fixed while the trailer moves, so every call to
    // reverse gets the same line from here to the bay.
    const Vector3 from = trailer->transform()->position();
    bool sliderPictured = false;
    // A job ID of 0 means that the job is finished; otherwise the loop ends when the driver gives
    // up or after 90 seconds.
    for (int i = 0; i < 50 * 90 && Prefs::Job::JobID != 0 && driver.reverse(trailer, from, b); ++i) {
        frames(1);
        auto* slider = game::SceneComponent<Slider>("UI/Autopark/Bg/Slider");
        if (!sliderPictured && shown("UI/Autopark/Bg/Slider") && slider->value() > 0.6f) {
            draw("job-backing-in");
            EXPECT_TRUE(arrow->activeSelf()) << "the arrow still shows the bay";
            sliderPictured = true;
        }
    }
    driver.stop();
    ASSERT_EQ(Prefs::Job::JobID.get(), 0) << "backed in";
    EXPECT_TRUE(sliderPictured);
    frames(3);
    // One and a half seconds in steps of 1/60, shorter than the fixed step, before the panel is
    // pictured.
    for (int i = 0; i < 90; ++i) rt.StepFrames(1, 1.0f / 60);
    draw("job-results");
    EXPECT_TRUE(shown("UI/JobDone"));
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
