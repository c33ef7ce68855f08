// Cruise control on the game's own truck, solo and with the heaviest trailer of the
// catalogue, on a flat road: set while the truck still gathers speed (it would run on past
// the set speed) and while it is losing speed (it would fall below), it holds the speed.
#include <filesystem>
#include <ostream>

#include "tests/game/cockpit/cockpit_fixture.h"

using namespace cockpit_test;

namespace {

// The trailer of the catalogue with the most mass.
std::string heaviestTrailer() {
    std::string name;
    float most = 0;
    for (const auto& file : std::filesystem::directory_iterator(Resources::contentDirectory() + "/resources/Trailer")) {
        if (file.path().extension() != ".json") continue;
        std::string model = file.path().stem().string();
        GameObject* t = Resources::Load("Trailer/" + model);
        auto* body = t ? t->GetComponent<Rigidbody>() : nullptr;
        if (body && body->mass > most) {
            most = body->mass;
            name = model;
        }
    }
    return name;
}

struct Case {
    bool loaded;
    float setSpeed;  // km/h
    bool gathering;  // set while accelerating (else while slowing down)
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.loaded ? "loaded" : "solo") << " at " << c.setSpeed << (c.gathering ? " gathering speed" : " slowing");
}

class CruiseControl : public CockpitTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        Prefs::Controller = 0;
        if (GetParam().loaded) {
            Prefs::IsTrailerContacted = false;
            buildOnTemplates("Renault", heaviestTrailer());
            db->OnClick("ConnectTrailer");
            steps(25);
            ASSERT_TRUE(Prefs::IsTrailerContacted);
        } else {
            buildOnTemplates("Renault");
        }
        if (!cc->engineRunning) db->OnClick("StartStop");
        ASSERT_TRUE(cc->engineRunning);
    }
    int until(const std::function<bool()>& done, float seconds) {
        int n = 0;
        for (; n < seconds / 0.02f && !done(); ++n) steps(1);
        return n;
    }
};

TEST_P(CruiseControl, HoldsTheSetSpeedForAMinute) {
    const Case c = GetParam();
    gas->pressing = true;
    if (c.gathering) {
        until([&] { return cc->speed >= c.setSpeed; }, 120);
        ASSERT_GE(cc->speed, c.setSpeed);
    } else {
        until([&] { return cc->speed >= c.setSpeed + 8; }, 150);
        ASSERT_GE(cc->speed, c.setSpeed + 8);
        gas->pressing = false;
        until([&] { return cc->speed <= c.setSpeed; }, 120);
    }
    db->OnClick("CC");
    gas->pressing = false;
    ASSERT_TRUE(cc->cruiseControl);
    const float set = db->ccSpeed;
    float low = cc->speed, high = cc->speed;
    for (int i = 0; i < 60 / 0.02f; ++i) {
        steps(1);
        low = std::min(low, cc->speed);
        high = std::max(high, cc->speed);
    }
    EXPECT_TRUE(cc->cruiseControl);
    EXPECT_GE(low, set - 3) << "set at " << set;
    EXPECT_LE(high, set + 3) << "set at " << set;
}

// Held at the set speed, the rig is thrown 10 km/h too fast or too slow (a gust, a bump):
// cruise control brings it back within 3 km/h in 15 s and holds it there.
TEST_P(CruiseControl, ComesBackAfterBeingPushedFasterOrSlower) {
    const Case c = GetParam();
    gas->pressing = true;
    until([&] { return cc->speed >= c.setSpeed; }, 150);
    db->OnClick("CC");
    gas->pressing = false;
    ASSERT_TRUE(cc->cruiseControl);
    const float set = db->ccSpeed;
    run(10);
    for (float push : {10.0f, -10.0f}) {
        for (GameObject* g : {truckObject, trailerObject})
            if (auto* body = g ? g->GetComponent<Rigidbody>() : nullptr)
                body->velocity = body->velocity * ((set + push) / set);
        steps(1);
        until([&] { return std::fabs(cc->speed - set) <= 3; }, 15);
        EXPECT_NEAR(cc->speed, set, 3) << "back after a push of " << push;
        float low = cc->speed, high = cc->speed;
        for (int i = 0; i < 20 / 0.02f; ++i) {
            steps(1);
            low = std::min(low, cc->speed);
            high = std::max(high, cc->speed);
        }
        EXPECT_GE(low, set - 3) << push;
        EXPECT_LE(high, set + 3) << push;
    }
    EXPECT_TRUE(cc->cruiseControl);
}

INSTANTIATE_TEST_SUITE_P(SoloAndLoaded, CruiseControl,
                         testing::Values(Case{false, 65, true}, Case{false, 65, false}, Case{false, 80, true},
                                         Case{false, 80, false}, Case{true, 65, true}, Case{true, 80, true},
                                         Case{true, 80, false}));

}  // namespace
