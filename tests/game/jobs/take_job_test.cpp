// Taking, refusing and cancelling jobs on the game's own driving scene, and the current-job
// panel with the route map's marker.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/cameras/orbit_map.h"
#include "game/scene/init.h"
#include "tests/game/jobs/board_scene.h"

namespace jobs_test {
namespace {

// The fixture gives each test a driver at level 5 with 100 in money and a board of two offers, one
// within reach and one refused. The tests ask the board for a job, press the page's buttons
// through their click events, and then compare the saved job, the scene and the page texts. A job
// id of 0 stands for no job throughout.
class TakeJob : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        Prefs::Level = 5;
        Prefs::Money = 100.0f;
        // Job 1 needs only level 1 and a trailer the driver already has, so it leads to the
        // confirmation. Job 2 fails on both counts, level 8 against 5 and no Container owned, so
        // it leads to the refusal.
        board->jobs = {job(1, "CurtainSide", 1, "Leipzig", 190, 1000), job(2, "Container", 8, "Prague", 350, 3000)};
    }
    // The start is always Berlin, which is why the tests look for the depot, the trailer's spawn
    // point and the route there.
    static game::JobList::Job job(int id, const char* trailer, int level, const char* to, int km, float reward) {
        game::JobList::Job j;
        j.JobID = id;
        j.Name = trailer;
        j.RequiredLevel = level;
        j.From = "Berlin";
        j.To = to;
        j.Km = km;
        j.Reward = reward;
        return j;
    }
    static game::Init* init() { return Scene::FindWithTag("MainCamera")->GetComponent<game::Init>(); }
    GameObject* depotTrigger() const { return game::SceneObject("Map/Cities/Berlin/BerlinRepair/Jobs"); }
    // Shown on the page, whether the menu is open or not.
    bool shown(const std::string& path) const {
        // Climbs from the named object towards nav and stops before testing nav itself, so a
        // closed menu does not count. One inactive parent on the way is enough for false, as is a
        // path that finds nothing.
        for (GameObject* g = game::ChildAt(nav, path); g != nav; g = g->transform()->parent()->gameObject())
            if (!g || !g->activeSelf()) return false;
        return true;
    }
    void press(const std::string& path) {
        // The click event is fired directly, so a press says nothing about whether the button is
        // visible or enabled; a test that cares checks that separately. The step afterwards gives
        // the scene a frame to react.
        game::ComponentAt<Button>(nav, path)->onClick.Invoke();
        step();
    }
    static GameObject* truckStatic() {
        return init()->truck->transform()->Find("Static")->gameObject();
    }
    // GetJob alone only brings up the confirmation; the job is stored by the press on Yes, so both
    // calls are needed before a test can rely on a taken job.
    void takeFirst() {
        board->GetJob(1, false, false);
        press("Jobs/Warn/Sure/Yes");
    }
};

TEST_F(TakeJob, ConfirmingStoresTheJobSpawnsItsTrailerAtTheDepotAndSwitchesTheDepotOff) {
    // The page has to be active first, because shown() tests every parent below nav and the
    // confirmation sits under Jobs.
    game::SetActiveAt(nav, "Jobs", true);
    board->GetJob(1, false, false);
    // The logged flag is False on the ordinary way to a job; the test with the watched video
    // expects True in the same message.
    EXPECT_TRUE(Debug::contains("获取工作！ 第2部False"));
    EXPECT_TRUE(Debug::contains("获取工作sure为false"));
    EXPECT_TRUE(shown("Jobs/Warn/Sure"));
    EXPECT_FALSE(shown("Jobs/Warn/NotOk"));
    EXPECT_EQ(Prefs::Job::JobID.get(), 0) << "nothing is taken before the driver confirms";

    press("Jobs/Warn/Sure/Yes");
    EXPECT_EQ(Prefs::Job::JobID.get(), 1);
    EXPECT_EQ(Prefs::Job::Name.get(), "CurtainSide");
    EXPECT_EQ(Prefs::Job::To.get(), "Leipzig");
    EXPECT_EQ(Prefs::Job::Km.get(), 190);
    EXPECT_FALSE(Prefs::IsTrailerContacted);
    GameObject* trailer = Scene::FindWithTag("Trailer");
    ASSERT_NE(trailer, nullptr);
    const Vector3 spawn = game::SceneObject("Areas/SpawnPoints/Berlin/TrailerSpawn")->transform()->position();
    EXPECT_LT(Vector3::Distance(trailer->transform()->position(), spawn), 1.0f);
    ASSERT_TRUE(init()->_navPath) << "the route is laid";
    EXPECT_FALSE(init()->_navPath->activeSelf()) << "hidden until the trailer is hitched";
    EXPECT_NE(init()->_navPath->transform()->Find("BerlinToLeipzig(Clone)"), nullptr);
    EXPECT_NE(game::SceneObject("Areas/DeliverAreas/Leipzig/ParkSpot(Clone)"), nullptr);
    EXPECT_FALSE(depotTrigger()->activeSelf());
    EXPECT_FALSE(shown("Jobs"));
    EXPECT_TRUE(shown("Panel/CurrentJob"));
    EXPECT_FALSE(shown("Panel/NoJob"));
    EXPECT_EQ(textOf(nav, "Panel/CurrentJob/Path"), "柏林 前往莱比锡");
    EXPECT_EQ(textOf(nav, "Panel/CurrentJob/Km/Value"), "190 KM");
    // 1000 for 190 km comes to about 5.26 a kilometre, and the panel shows the whole 5.
    EXPECT_EQ(textOf(nav, "Panel/CurrentJob/KMP/Value"), "$ 5");
    EXPECT_EQ(textOf(nav, "Panel/CurrentJob/CargoDamage/Value"), "% 0");
    // A result of 0 from rfind means the text starts with this prefix; what follows the comma is
    // left open.
    EXPECT_EQ(textOf(game::SceneObject("UI/DashBoard/BottomBg"), "CurrentJob").rfind("前往: 莱比锡, ", 0), 0u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(TakeJob, EachMissingRequirementHasItsRefusalAndTheVideoOffer) {
    struct Case {
        const char* trailer;
        int level;
        const char* text;
    };
    const char* watch = " \r\n\r\n <color=green>您可以观看广告来获得一次免费的解锁拖车</color>";
    // Against level 5 and an owned CurtainSide, the rows miss both requirements, then only the
    // level, then only the trailer.
    const Case cases[] = {
        {"Container", 8, "您需要达到等级 8 以及一辆适合这项工作的拖车"},
        {"CurtainSide", 8, "您需要达到等级 8 来获得这份工作"},
        {"Container", 1, "您并未拥有一辆适合这份工作的拖车, 您可以在车库购买这个拖车"},
    };
    // The same page is reused without a reset, so each refusal must replace the text left by the
    // one before.
    for (const Case& c : cases) {
        board->jobs = {job(3, c.trailer, c.level, "Munich", 585, 5000)};
        board->GetJob(3, false, false);
        EXPECT_EQ(textOf(nav, "Jobs/Warn/NotOk/Text"), std::string(c.text) + watch) << c.trailer << c.level;
        EXPECT_EQ(textOf(nav, "Jobs/Warn/NotOk/Ad/Text"), "看个广告");
        EXPECT_TRUE(game::ComponentAt<Button>(nav, "Jobs/Warn/NotOk/Ad")->interactable);
        EXPECT_TRUE(game::ChildAt(nav, "Jobs/Warn/NotOk")->activeSelf());
        EXPECT_FALSE(game::ChildAt(nav, "Jobs/Warn/Sure")->activeSelf());
        EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    }
}

TEST_F(TakeJob, AWatchedVideoTakesTheRefusedJobAtOnceAndOnlyThatOne) {
    board->GetJob(2, false, false);  // level 8, trailer not owned
    ASSERT_EQ(Prefs::Job::JobID.get(), 0);
    press("Jobs/Warn/NotOk/Ad");
    ASSERT_FALSE(hostCalls.empty());
    EXPECT_EQ(hostCalls.back(), "GameVideo");
    // The test plays the host's part and sends the callback by hand. The job is then taken without
    // a press on Yes.
    hostbridge::HostBridge::Instance().SendMessage("AndroidObj", "GameVideoCallBack", "");
    step();
    EXPECT_EQ(Prefs::Job::JobID.get(), 2);
    EXPECT_EQ(Prefs::Job::Name.get(), "Container");
    EXPECT_TRUE(Debug::contains("获取工作！ 第2部True"));
    EXPECT_NE(Scene::FindWithTag("Trailer"), nullptr);

    // The waiver is spent: the same job asked for again is refused.
    board->CancelJob();
    step();
    // The driver is still at level 5, so only a leftover waiver could let this through. The second
    // argument is true here and the refusal must hold all the same.
    board->GetJob(2, true, false);
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_TRUE(game::ChildAt(nav, "Jobs/Warn/NotOk")->activeSelf());

    // The rewarded-video controller's road: the offer panel first, its button takes the job.
    board->GetJobFromAd(false);
    EXPECT_FALSE(game::ChildAt(nav, "Jobs/Warn")->activeSelf());
    EXPECT_TRUE(game::ChildAt(nav, "Jobs/JobFromAd")->activeSelf());
    press("Jobs/JobFromAd/Panel/Button");
    EXPECT_EQ(Prefs::Job::JobID.get(), 2);
    EXPECT_FALSE(game::ChildAt(nav, "Jobs/JobFromAd")->activeSelf());
}

TEST_F(TakeJob, CancellingCostsAFifthOfTheRewardAndLeavesNothingOfTheJob) {
    takeFirst();
    // Moved away from 1, the undamaged value, so that the reset checked below can be seen to
    // happen.
    Prefs::TrailerDamage = 0.5f;
    board->CancelJob();
    step();
    EXPECT_FLOAT_EQ(Prefs::Money, -100.0f) << "1000 / 5 taken from 100, below zero";
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);
    EXPECT_EQ(Scene::Find("NavigationPath"), nullptr);
    EXPECT_EQ(game::SceneObject("Areas/DeliverAreas/Leipzig/ParkSpot(Clone)"), nullptr);
    EXPECT_TRUE(depotTrigger()->activeSelf());
    EXPECT_FALSE(game::SceneObject("Assets/MenuNavigation/Tractor")->activeSelf());
    EXPECT_FALSE(Prefs::IsTrailerContacted);
    EXPECT_FLOAT_EQ(Prefs::TrailerDamage, 1.0f);
    EXPECT_TRUE(game::ChildAt(nav, "Panel/NoJob")->activeSelf());
    EXPECT_FALSE(game::ChildAt(nav, "Panel/CurrentJob")->activeSelf());
    EXPECT_EQ(textOf(game::SceneObject("UI/DashBoard/BottomBg"), "CurrentJob"), "");
    EXPECT_TRUE(truckStatic()->activeSelf());
    for (Transform* line : mapPart("Navs")->transform()->children()) EXPECT_FALSE(line->gameObject()->activeSelf());

    // A second press of the confirmation charges nothing more.
    board->CancelJob();
    // The job id is already 0 by now, so there is no reward left to take a fifth of.
    EXPECT_FLOAT_EQ(Prefs::Money, -100.0f);
}

TEST_F(TakeJob, ThePanelShowsTheProgressAndPutsTheMarkerOnTheRouteLine) {
    takeFirst();
    game::SceneObject("UI/SettingsPanel")->SetActive(true);  // the menu is open
    auto* perc = game::ComponentAt<Slider>(nav, "Panel/CurrentJob/Perc");
    GameObject* km = game::ChildAt(nav, "Panel/CurrentJob/Perc/Fill Area/Fill/Km");
    struct Case {
        // Damage is stored as the share still whole: 1 is unhurt, and 0.875 is 12.5 percent lost,
        // shown as 13.
        float progress, damage;
        bool kmShown;
        const char* kmText;
        const char* cargo;
    };
    // Of 190 km, 10 percent driven leaves 171 and 50 percent leaves 95. At 10 the distance label
    // is hidden, yet its text must still be right.
    for (Case c : {Case{10, 0.875f, false, "171 KM", "% 13"}, Case{50, 1, true, "95 KM", "% 0"}}) {
        // Progress is written straight into the field, so the truck need not move; the panel is
        // then refreshed by hand.
        init()->_navYuzde = c.progress;
        Prefs::TrailerDamage = c.damage;
        board->SetCurrentJobMenu();
        step(2);
        EXPECT_FLOAT_EQ(perc->value(), c.progress);
        EXPECT_EQ(km->activeSelf(), c.kmShown) << c.progress;
        EXPECT_EQ(textOf(nav, "Panel/CurrentJob/Perc/Fill Area/Fill/Km"), c.kmText);
        EXPECT_EQ(textOf(nav, "Panel/CurrentJob/CargoDamage/Value"), c.cargo);
        GameObject* marker = mapPart("Tractor");
        EXPECT_TRUE(marker->activeSelf()) << c.progress;
        auto* line = mapPart("Navs/BerlinToLeipzig")->GetComponent<spline::Spline>();
        EXPECT_TRUE(line->gameObject()->activeSelf());
        // Progress runs from 0 to 100 and the spline's parameter from 0 to 1, so 50 becomes 0.5.
        // The point is local to the line and must be turned into world space before it is
        // compared.
        const Vector3 expected = line->transform()->TransformPoint(line->PointAt(c.progress / 100));
        // Only x and z are compared, so the marker may sit at any height above the line.
        EXPECT_LT(Vector2::Distance({marker->transform()->position().x, marker->transform()->position().z},
                                    {expected.x, expected.z}),
                  1.0f);
    }
    // The map is centred between the two cities, zoomed in.
    auto* orbit = game::ComponentAt<game::OrbitMap>(nav, "Nav/RawImage");
    ASSERT_NE(orbit, nullptr);
    auto mapX = [&](const char* pin) {
        return dynamic_cast<RectTransform*>(mapPart(std::string("Canvas/Pins/") + pin)->transform())->anchoredPosition().x;
    };
    const float midX = (mapX("Berlin") + mapX("Leipzig")) / 2;
    // The expected centre is the midpoint of the two pins' x, shifted by 17000 from pin
    // coordinates to the orbit's.
    EXPECT_NEAR(orbit->m_orbitX, midX - 17000, 0.5f);
    EXPECT_FLOAT_EQ(orbit->distance, 50);
    EXPECT_TRUE(game::ChildAt(mapPart("Canvas/Pins/Leipzig"), "To")->activeSelf());

    // A job whose trailer is none of the catalogue's leaves the picture as it was.
    auto* picture = game::ComponentAt<Image>(nav, "Panel/CurrentJob/Trailer");
    Sprite* before = picture->sprite.get();
    Prefs::Job::Name = std::string("NoSuchTrailer");
    board->SetCurrentJobMenu();
    EXPECT_EQ(picture->sprite.get(), before);
}

}  // namespace
}  // namespace jobs_test
