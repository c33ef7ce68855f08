// Lightning: the strike counter, the flash flicker, thunder and the reset when a shower ends.
#include <gtest/gtest.h>

#include "tests/game/weather/weather_fixture.h"

namespace weather_test {
namespace {

// Drives the lightning through the object it hangs under: switching rainObject on or off starts or
// ends the shower. Time goes in ticks of one second, and lastStrike grows by one a tick until it
// reaches nextStrike.
class Lightning : public WeatherTest {
protected:
    // Switches the lightning on as a shower does, at the given strength.
    void shower(float strength) {
        // Set before the object goes on, so the lightning has its strength from the first active
        // frame.
        lightning->rainIntensity = strength;
        rainObject->SetActive(true);
    }
    // Four frames of 0.25 s make one second. 0.25 is exact in binary, so the sums do not drift and
    // a tick falls on the expected frame.
    void ticks(int n) { step(n * 4, 0.25f); }
    bool flashing() const { return lightning->striking; }
};

TEST_F(Lightning, TheFirstFlashComesNineSecondsAfterTheLightningStarts) {
    shower(1);
    ticks(8);
    EXPECT_FALSE(flashing());
    // The count starts at 6: eight ticks bring it to 14 and the ninth to 15, where the flash is
    // due.
    EXPECT_FLOAT_EQ(lightning->lastStrike, 14);
    ticks(1);
    EXPECT_TRUE(flashing());
    EXPECT_FALSE(lightning->isSetFalse);
    // One tick of flicker: light and sky brightness change from frame to frame.
    int lit = 0;
    // Three frames cover 0.75 s of the flash. Which of them are lit is left open: one is enough,
    // but the sky must be at 2 whenever the light is on.
    for (int i = 0; i < 3; ++i) {
        step(1, 0.25f);
        if (flash->enabled()) {
            ++lit;
            EXPECT_FLOAT_EQ(sky->atmosphere.brightness, 2);
        }
    }
    EXPECT_GT(lit, 0);
    ticks(1);
    EXPECT_FALSE(flashing());
    EXPECT_FALSE(flash->enabled());
    EXPECT_FALSE(bolt1->activeSelf());
    EXPECT_FALSE(bolt2->activeSelf());
    EXPECT_FLOAT_EQ(sky->atmosphere.brightness, 1.5f) << "back to the brightness before the flash";
}

TEST_F(Lightning, LightRainHasNoFlashButThunderAfterEachCounterReset) {
    struct Case {
        float strength;
        bool flash;
    };
    for (Case c : {Case{0.5f, false}, Case{0.3f, false}, Case{0.51f, true}}) {
        SCOPED_TRACE(c.strength);
        // Both numbers are put back for each case because the reset draws a new nextStrike between
        // 15 and 24; from 6, nine ticks reach 15. The cases pin the threshold: 0.5 gives no flash,
        // 0.51 does.
        lightning->lastStrike = 6;
        lightning->nextStrike = 15;
        shower(c.strength);
        ticks(9);
        EXPECT_EQ(flashing(), c.flash);
        AudioSource* thunder = lightning->audio1.get();
        ASSERT_NE(thunder, nullptr);
        ticks(2);
        EXPECT_EQ(lightning->lastStrike, 0) << "reset two ticks after the count";
        EXPECT_GE(lightning->nextStrike, 15);
        EXPECT_LE(lightning->nextStrike, 24);
        EXPECT_FALSE(thunder->isPlaying());
        ticks(1);
        EXPECT_TRUE(thunder->isPlaying()) << "thunder three seconds after the count";
        EXPECT_TRUE(thunder->clip.get() == lightning->strikeSound[0].get() ||
                    thunder->clip.get() == lightning->strikeSound[1].get());
        rainObject->SetActive(false);
        thunder->Stop();
    }
}

TEST_F(Lightning, ThunderIsQuieterInTheCab) {
    for (int mode : {vehicle::CameraRig::Attached, vehicle::CameraRig::Orbit}) {
        rig->SetMode(mode);
        // Thunder comes one tick after the counter's reset, so starting from 0 skips the long
        // wait, and strength 0.2 is too weak for a flash.
        lightning->lastStrike = 0;
        shower(0.2f);
        ticks(1);
        ASSERT_TRUE(lightning->audio1->isPlaying());
        EXPECT_FLOAT_EQ(lightning->audio1->volume, mode == vehicle::CameraRig::Attached ? 0.2f : 1.0f);
        lightning->audio1->Stop();
        rainObject->SetActive(false);
    }
}

TEST_F(Lightning, EndingTheShowerMidFlashResetsEverythingAndKeepsTheCount) {
    shower(1);
    ticks(9);
    step(1, 0.25f);
    ASSERT_TRUE(flashing());
    // Forced to 2 because the flicker may have left this frame dark. No step follows the
    // switch-off, so the checks show that the reset happens at once on deactivation and not in a
    // later frame.
    sky->atmosphere.brightness = 2;
    rainObject->SetActive(false);
    EXPECT_FALSE(flashing());
    EXPECT_FLOAT_EQ(sky->atmosphere.brightness, 1.5f);
    EXPECT_FALSE(bolt1->activeSelf());
    EXPECT_FALSE(bolt2->activeSelf());
    EXPECT_FALSE(flash->enabled());
    const float count = lightning->lastStrike;
    ticks(5);
    EXPECT_EQ(lightning->lastStrike, count) << "the counter stands still while dry";
    shower(1);
    ticks(1);
    EXPECT_EQ(lightning->lastStrike, count + 1) << "and goes on where it was";
}

TEST_F(Lightning, TheBoltsStandWhereThePlayerLooks) {
    Camera::main()->transform()->setEulerAngles({0, 120, 0});
    Camera::main()->transform()->setPosition({3000, 5, -800});
    shower(1);
    ticks(9);
    ASSERT_TRUE(flashing());
    float yaw = bolt1->transform()->parent()->eulerAngles().y;
    // DeltaAngle takes the short way round, so the check would hold across 360 too. The bolts'
    // parent may stand up to 50 degrees either side of the camera's 120, that is from 70 to 170;
    // the extra 0.01 allows for float error.
    float off = Mathf::DeltaAngle(120, yaw);
    EXPECT_LE(std::abs(off), 50.01f);
    Vector3 around = bolt1->transform()->parent()->position();
    EXPECT_FLOAT_EQ(around.x, 3000) << "around the player, wherever on the map";
    EXPECT_FLOAT_EQ(around.z, -800);
}

}  // namespace
}  // namespace weather_test
