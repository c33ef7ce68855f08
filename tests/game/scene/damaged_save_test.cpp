// The driving scene started from a damaged or stale save: what cannot be used is set
// aside with a warning, the player gets a drivable truck, and nothing overflows.
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "engine/ui/text.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Init;
using game::Prefs;

// Fixed "now" for the whole fixture. The sky-time test expects noon of this same day, 2026-12-23
// 12:00, so a new date here needs a new expectation there.
const DateTime Morning = DateTime::Make(2026, 12, 23, 8, 15);
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Fixture for starting "Main" from a save prepared by the test. Damaged values have to be written
// to Prefs before start(), which loads the scene and runs one frame; after that a test reads back
// Prefs, the scene objects and the captured log to see what was replaced.
class DamagedSave : public testing_support::EngineTest {
protected:
    DamagedSave() {
        DateTime::setNowProvider([] { return Morning; });
        Application::setPlatform(RuntimePlatform::Android);
        Prefs::FirstRun = false;
    }
    // The provider is set through a static call and would outlive this object, so later tests in
    // the same process would keep reading Morning if it were not cleared.
    ~DamagedSave() override { DateTime::setNowProvider(nullptr); }

    // Returns void because ASSERT_* can only be used in functions that do. The zero-error check
    // means that a damaged value may cause warnings during start-up but no errors.
    void start() {
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        Runtime::current()->StepFrames(1);
        ASSERT_EQ(errors(), 0);
    }
    static Init* init() { return Scene::FindWithTag("MainCamera")->GetComponent<Init>(); }
    // The path is built from the preference at the moment of the call, so after start() it follows
    // any name the scene has put there: with "Renault" it looks up "Truck/Renault".
    static GameObject* truck() { return Scene::Find("Truck/" + Prefs::CurrentTruck.get()); }
    // Matches a substring of captured entries, and only at Warning level. Entries pile up until
    // Debug::clearCaptured(), so a test with several cases clears them first; otherwise a warning
    // from an earlier case would satisfy a later one.
    static bool warned(const std::string& part) {
        for (const LogEntry& e : Debug::captured())
            if (e.level == LogLevel::Warning && e.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Stores a job from the given city to Munich while the player is in Berlin. The ID 7 only has
    // to differ from 0, which the tests read as "no job"; hitched says whether the trailer was
    // already on the truck when the game was saved.
    static void takeJob(const char* trailer, const char* from, bool hitched) {
        Prefs::Job::JobID = 7;
        Prefs::Job::Name = std::string(trailer);
        Prefs::Job::From = std::string(from);
        Prefs::Job::To = std::string("Munich");
        Prefs::CurrentCity = std::string("Berlin");
        Prefs::IsTrailerContacted = hitched;
    }
    // Leaves out the height, so a truck standing higher or lower than the spawn point still counts
    // as being there: (0, 5, 0) and (3, 0, 4) are 5 apart.
    static float distanceXZ(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
};

// The third name is a slash path, so joined to "Truck/" it points at something deeper than a
// truck. That is why the replacement is checked for a CarController as well as for being found.
TEST_F(DamagedSave, ATruckNameThatIsNoTruckDrivesTheStarterTruckAndKeepsTheRestOfTheSave) {
    struct Case {
        const char* stored;
        bool job;
    };
    for (const Case c : {Case{"NoSuchTruck", false}, Case{"NoSuchTruck", true}, Case{"Upgrade/Top/1", true}}) {
        SCOPED_TRACE(testing::Message() << c.stored << (c.job ? " with a job" : ""));
        // Declared inside the loop, so each case has its own Runtime, gone at the end of the pass.
        // The preferences are written after it is created and before start() reads them.
        Runtime fresh;
        Debug::clearCaptured();
        Prefs::FirstRun = false;
        Prefs::CurrentTruck = std::string(c.stored);
        // Fuel is stored per truck, under a prefix followed by the truck's name. The odd level 0.3
        // makes a mix-up visible: it has to stay under the unknown name, while the gauge of the
        // starter truck shows 1.
        Settings::SetFloat(std::string("f33o495959ldsall3") + c.stored, 0.3f);
        Prefs::Money = 12345;
        if (c.job) takeJob("CurtainSide", "Berlin", false);
        start();

        ASSERT_NE(Scene::Find("Truck/Renault"), nullptr);
        EXPECT_NE(Scene::Find("Truck/Renault")->GetComponent<vehicle::CarController>(), nullptr);
        EXPECT_EQ(Prefs::CurrentTruck.get(), "Renault");
        // The quotes are part of the search, so the warning has to name the stored value itself
        // and not just report a bad truck.
        EXPECT_TRUE(warned(std::string("'") + c.stored + "'"));
        EXPECT_EQ(Settings::GetFloat(std::string("f33o495959ldsall3") + c.stored), 0.3f);
        EXPECT_EQ(Prefs::Money.get(), 12345);
        // The gauge shows the driven truck's tank, not the unknown one's.
        EXPECT_FLOAT_EQ(Scene::Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->fillAmount(), 1);
        // Replacing the truck must not cost the player the job: ID 7 from takeJob() survives, and
        // a trailer stands in the scene exactly when a job was stored.
        EXPECT_EQ(Prefs::Job::JobID.get(), c.job ? 7 : 0);
        EXPECT_EQ(Scene::FindWithTag("Trailer") != nullptr, c.job);
        step(5);
        EXPECT_EQ(errors(), 0);
    }
}

// Position and rotation are used together or not at all. Each case damages one of the two, and the
// truck must still take both from the spawn point: with the sound position (1200, 1, 3800) and a
// NaN rotation it does not stand at 1200, 3800.
TEST_F(DamagedSave, AnUnusableSavedPlaceStartsTheTruckAtTheSpawnPointAndIsNotWrittenBack) {
    struct Case {
        Vector3 position;
        Quaternion rotation;
        const char* meaning;
    };
    // A sound rotation, so in the first three cases only the position can be the reason for the
    // warning.
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {{NaN, 1, 3800}, turned, "truck position"},
        {{1200, Inf, 3800}, turned, "truck position"},
        {{1200, -100000, 3800}, turned, "truck position"},  // far under the map
        {{1200, 1, 3800}, {NaN, 0, 0, 1}, "truck rotation"},
        {{1200, 1, 3800}, {0, 0, 0, 0}, "truck rotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        Runtime fresh;
        Debug::clearCaptured();
        Prefs::FirstRun = false;
        Prefs::LastPosition = c.position;
        Prefs::LastRotation = c.rotation;
        start();
        const Transform* spawn = Scene::FindWithTag("SpawnPoint")->transform();
        // The tolerances leave room for the one frame that has already run. The rotations are
        // compared by angle because a quaternion and its negation are the same rotation.
        EXPECT_LT(distanceXZ(truck()->transform()->position(), spawn->position()), 0.05f);
        EXPECT_NEAR(Quaternion::Angle(truck()->transform()->rotation(), spawn->rotation()), 0, 0.5f);
        EXPECT_TRUE(warned(c.meaning));
        // Saving now stores where the truck really stands, so the damaged values have to be gone
        // from both preferences.
        init()->SaveGame();
        EXPECT_FALSE(Prefs::LastPosition.damaged());
        EXPECT_FALSE(Prefs::LastRotation.damaged());
    }
}

// The opposite direction to the test above: the save is sound and the running truck is not.
// SaveGame() has to refuse the bad place and leave the earlier one untouched, for a position that
// is no number and for one a million units below the map.
TEST_F(DamagedSave, ATruckThrownOutOfTheWorldKeepsTheLastSavedPlace) {
    const Vector3 saved{1200, 1, 3800};
    Prefs::LastPosition = saved;
    Prefs::LastRotation = Quaternion::Euler(0, 90, 0);
    start();
    // A kinematic body is not moved by forces or gravity, so the truck stays where the loop puts
    // it.
    truck()->GetComponent<Rigidbody>()->isKinematic = true;
    for (const Vector3 lost : {Vector3{NaN, 0, 0}, Vector3{1200, -1e6f, 3800}}) {
        truck()->transform()->setPosition(lost);
        init()->SaveGame();
        EXPECT_EQ(Prefs::LastPosition.get(), saved);
        EXPECT_NEAR(Quaternion::Angle(Prefs::LastRotation, Quaternion::Euler(0, 90, 0)), 0, 0.01f);
    }
    // Checked once after both cases, so a warning from either one is enough.
    EXPECT_TRUE(warned("cannot be saved"));
}

// The largest and smallest 64-bit values and -1 lie outside the range of ticks a date can have.
// The replacement is noon of the current day, not the current time, which the fixture holds at
// 8:15.
TEST_F(DamagedSave, ASkyTimeOutsideTheCalendarStartsAtNoonOfTodayAndTheClockRunsOn) {
    for (std::int64_t stored : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                std::int64_t{-1}}) {
        SCOPED_TRACE(stored);
        Runtime fresh;
        Debug::clearCaptured();
        Prefs::FirstRun = false;
        Prefs::Time = stored;
        start();
        const std::int64_t noon = DateTime::Make(2026, 12, 23, 12).ticks;
        // The preference is already corrected by start-up, before any SaveGame().
        EXPECT_EQ(Prefs::Time.get(), noon);
        EXPECT_TRUE(warned("time of day"));
        auto* sky = Scene::FindObjectOfType<sky::SkyController>();
        // Sixty frames are enough for the sky clock to leave noon, which shows that the
        // replacement time is a running clock and not a frozen value.
        step(60);
        EXPECT_GT(sky->ticks(), noon);
        init()->SaveGame();
        EXPECT_EQ(Prefs::Time.get(), sky->ticks());
    }
}

// NaN compares false with everything, so a plain range check would not catch it. The last line
// reads the setting by its full key, which shows that the save put 1 under the starter truck's
// name.
TEST_F(DamagedSave, ANaNFuelLevelStartsWithAFullTankAndTheSaveWritesANumber) {
    Prefs::Fuel = NaN;
    start();
    EXPECT_FLOAT_EQ(Scene::Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->fillAmount(), 1);
    EXPECT_TRUE(warned("fuel level"));
    init()->SaveGame();
    EXPECT_FLOAT_EQ(Settings::GetFloat("f33o495959ldsall3Renault"), 1);
}

// A job whose trailer cannot be placed at start is dropped whole: nothing of it stays in
// the scene, and the save says "no job" everywhere.
TEST_F(DamagedSave, ADroppedJobLeavesNoTraceInTheSceneOrTheSave) {
    struct Case {
        const char* trailer;
        const char* from;
        bool hitched;
    };
    // An unknown trailer is tried both hitched and standing free, since a hitched one would be
    // placed under the truck; the third case has a real trailer but no place to put it.
    const Case cases[] = {
        {"NoSuchTrailer", "Berlin", true},
        {"NoSuchTrailer", "Berlin", false},
        {"CurtainSide", "Atlantis", false},  // no spawn point for the city
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trailer << " from " << c.from << (c.hitched ? ", hitched" : ""));
        Runtime fresh;
        Debug::clearCaptured();
        Prefs::FirstRun = false;
        takeJob(c.trailer, c.from, c.hitched);
        // A well-formed record, so finding it empty later shows that it was dropped with the job
        // and not because it could not be read.
        Prefs::NavPercentage = "BerlinExit(Clone):True:812.4|";
        // Loads the scene directly instead of through start(), because the trailer has to be
        // looked for between loading and the first frame.
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        // In the start-up frame itself nothing finds a trailer.
        EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);
        fresh.StepFrames(1);

        EXPECT_EQ(Prefs::Job::JobID.get(), 0);
        EXPECT_FALSE(Prefs::IsTrailerContacted);
        EXPECT_EQ(Prefs::NavPercentage.get(), "");
        EXPECT_EQ(init()->savedPercentage, "");
        EXPECT_FALSE(init()->trailerTransform);
        EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);
        EXPECT_EQ(Scene::Find("Truck/" + std::string(c.trailer)), nullptr);
        EXPECT_EQ(Scene::Find("UI/DashBoard/BottomBg/CurrentJob")->GetComponent<Text>()->text, "");
        EXPECT_EQ(truck()->transform()->Find("Static")->gameObject()->activeSelf(), false);
        EXPECT_TRUE(init()->isMapSet);
        init()->SaveGame();
        // Checked again because SaveGame() writes the preference anew, and leftover progress in
        // memory would bring the old route back.
        EXPECT_EQ(Prefs::NavPercentage.get(), "");
    }
}

// The stored date differs from the fixture's today, so 21:00 can only come from the save. No frame
// is stepped between setHour() and the second check, so the clock text has to change within that
// call: 21 + 1 gives 22:00.
TEST_F(DamagedSave, TheDashboardClockShowsTheSkyTimeFromTheFirstFrameAndAtOnceAfterAJump) {
    Prefs::Time = DateTime::Make(2026, 12, 20, 21).ticks;
    start();
    auto* dashboard = Scene::Find("UI/DashBoard")->GetComponent<game::RCC_DashboardInputs>();
    ASSERT_TRUE(dashboard->Hour);
    EXPECT_EQ(dashboard->Hour->text, "21:00");
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    sky->setHour(sky->hour() + 1);  // the menu's "one hour on"
    EXPECT_EQ(dashboard->Hour->text, "22:00");
}

// Needs no scene, only the decoder and encoder. A record is name:completed:length closed by "|",
// and both "812.4" and "812,4" read as 812.4. If the length is unreadable the record stays, but
// with length 0 and completed turned back to false, even where the text says True.
TEST(StoredRouteProgress, ReadsLengthsWrittenWithEitherDecimalSeparator) {
    struct Case {
        const char* text;
        std::vector<Init::NavPercentage> records;
    };
    const Case cases[] = {
        {"", {}},
        {"BerlinExit(Clone):True:812.4|Road1(Clone):False:5230.77|",
         {{"BerlinExit(Clone)", true, 812.4f}, {"Road1(Clone)", false, 5230.77f}}},
        {"BerlinExit(Clone):True:812,4|Road1(Clone):False:5230,77|",
         {{"BerlinExit(Clone)", true, 812.4f}, {"Road1(Clone)", false, 5230.77f}}},
        {"Road1(Clone):False:17|", {{"Road1(Clone)", false, 17}}},
        // An unreadable length is measured again rather than counted.
        {"Road1(Clone):True:abc|", {{"Road1(Clone)", false, 0}}},
        {"Road1(Clone):True:NaN|", {{"Road1(Clone)", false, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Init::NavPercentage> read = game::DecodeNavPercentage(c.text);
        // Has to stop the test on a mismatch, because the loop below uses the index of one list on
        // the other.
        ASSERT_EQ(read.size(), c.records.size()) << c.text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].Name, c.records[i].Name) << c.text;
            EXPECT_EQ(read[i].Completed, c.records[i].Completed) << c.text;
            EXPECT_FLOAT_EQ(read[i].Lenght, c.records[i].Lenght) << c.text;
        }
    }
    // A record cut short is left out; the records around it are kept.
    const std::vector<Init::NavPercentage> kept =
        game::DecodeNavPercentage("BerlinExit(Clone):True:812.4|Road1(Clone):False|Road2(Clone):True:17|");
    // Three records go in and the middle one has only two fields, so two remain, in their original
    // order.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Name, "BerlinExit(Clone)");
    EXPECT_EQ(kept[1].Name, "Road2(Clone)");
    // What one launch writes the next reads, whatever the culture of either.
    const std::vector<Init::NavPercentage> records{{"Road1(Clone)", false, 5230.77f}};
    EXPECT_FLOAT_EQ(game::DecodeNavPercentage(game::EncodeNavPercentage(records))[0].Lenght, 5230.77f);
}

}  // namespace
