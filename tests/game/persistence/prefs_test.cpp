// The save facade: a new player's starting state, the fixed keys of the save format,
// per-truck values, bought flags and the "On"/"Off" settings.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/settings/save_file.h"
#include "engine/time/datetime.h"
#include "game/persistence/prefs.h"
#include "tests/engine/settings/save_folder.h"
#include "tests/support/fixture.h"

namespace {

using engine::Settings;
using game::Prefs;

// Pins the save format and the behaviour of Prefs, whose properties read and write whatever store
// Settings currently holds. propertyKeys() lists the literal key of each property and feeds three
// checks: the keys are unchanged, the table of types is complete, and reading alone creates no
// key. Most other cases write through a property and read the raw key through Settings, or the
// reverse, so that a mistake made alike in both directions still shows. Per-truck properties build
// their key from CurrentTruck at the moment of use, so the order in which CurrentTruck and those
// values are set matters.
class PrefsTest : public testing_support::EngineTest {};

// Every key of the save by its property; a changed key would lose every player's progress.
std::vector<std::pair<std::string, std::string>> propertyKeys() {
    // The seven keys ending in Renault are per-truck. They carry the default CurrentTruck of an
    // empty store, so this list matches only while CurrentTruck has not been changed.
    return {
        {Prefs::Player.key(), "rp1lsadl"},
        {Prefs::IsTrailerContacted.key(), "acabaacoo"},
        {Prefs::LastPosition.key(), "ens324oner23"},
        {Prefs::LastRotation.key(), "en3ss324123"},
        {Prefs::LastTrailerRotation.key(), "e123n3ss324123"},
        {Prefs::Level.key(), "sdfk3456kdkf34"},
        {Prefs::Xp.key(), "ppsapd324x"},
        {Prefs::Money.key(), "s5sad342kksd"},
        {Prefs::FirstRun.key(), "fsfsaiir32sxsdi"},
        {Prefs::CurrentTruck.key(), "csad2334lkkdnfnns2"},
        {Prefs::Time.key(), "zelidegtasd3"},
        {Prefs::CurrentCity.key(), "knyasad3kkkg"},
        {Prefs::NavPercentage.key(), "ncperd3asdk2"},
        {Prefs::CompetedJobs.key(), "ooooocjonasd2"},
        {Prefs::DistanceDriven.key(), "oooammasur343x"},
        {Prefs::MoneyEarnt.key(), "akms34smmsd"},
        {Prefs::MoneySpent.key(), "srfask34k2x"},
        {Prefs::Quality.key(), "kl33440ddo"},
        {Prefs::Shadows.key(), "ssgold334xv"},
        {Prefs::Grass.key(), "ssgold334grxv"},
        {Prefs::ColorGrading.key(), "seklsln34x44"},
        {Prefs::Bloom.key(), "seklsln34x4blm4"},
        {Prefs::Audio.key(), "sssveerrr3xahyj"},
        {Prefs::Sensitivity.key(), "hasss3ssmm3112"},
        {Prefs::Resolution.key(), "xjjsj44jcozbun"},
        {Prefs::Controller.key(), "dirbutgtysx"},
        {Prefs::Gear.key(), "dirbutgtysgrx"},
        {Prefs::Camera.key(), "nerdenbbaj3jajj3"},
        {Prefs::TruckDamage.key(), "sdm33433mrikelmRenault"},
        {Prefs::TrailerDamage.key(), "tramrkeklm3598"},
        {Prefs::Fuel.key(), "f33o495959ldsall3Renault"},
        {Prefs::TruckTopColor.key(), "sdm33433clrmrikelmRenault"},
        {Prefs::TruckBottomColor.key(), "sdm33433clrmrikelbmRenault"},
        {Prefs::TruckMiddleItem.key(), "sdm3sx33clrmrikelbmRenault"},
        {Prefs::TruckBottomItem.key(), "bot3sx33clrmrikelbmRenault"},
        {Prefs::TruckTopItem.key(), "tot3sx33clrmrikelbmRenault"},
        {Prefs::Job::Name.key(), "tnasdas"},
        {Prefs::Job::JobID.key(), "cwerjoasd"},
        {Prefs::Job::From.key(), "jfoeasmd"},
        {Prefs::Job::To.key(), "joasdkalsd"},
        {Prefs::Job::Reward.key(), "rqwddnje"},
        {Prefs::Job::Km.key(), "kaaaackkkkam"},
        {Prefs::Job::Time.key(), "voovtmjb"},
    };
}

TEST_F(PrefsTest, EveryPropertyKeepsItsKeyOfTheSaveFormat) {
    for (const auto& [key, expected] : propertyKeys()) EXPECT_EQ(key, expected);
}

// The type each value is stored as is the save format as much as its key: a build that
// wrote Money as an int would read every old save's money as the default. Writing each
// default back through its property must store exactly this value of exactly this type.
TEST_F(PrefsTest, EveryValueKeepsItsStoredTypeAndDefault) {
    using engine::Quaternion;
    using engine::SettingValue;
    using engine::Vector3;
    // One value of the save: the raw key, the exact typed value expected there, and the action
    // that makes the game write it.
    struct Row {
        std::string key;
        SettingValue stored;
        std::function<void()> writeDefault;
    };
    // Assigning get() back forces a write, since reading stores nothing. The lambda keeps a
    // reference to the property, which is valid because the properties of Prefs are static and
    // outlive the rows.
    auto row = [](const auto& property, SettingValue stored) {
        return Row{property.key(), std::move(stored), [&property] { property = property.get(); }};
    };
    using S = std::string;
    // The C++ type of each literal picks the variant alternative: 3000.0f is stored as a float,
    // where a plain 3000 would be an int, and std::int64_t{0} keeps the times apart from the int32
    // counters. The last four rows are bought flags, which are set by functions taking a truck
    // name and so have no property and no entry in propertyKeys().
    const Row rows[] = {
        row(Prefs::Player, S("玩家")),
        row(Prefs::IsTrailerContacted, false),
        row(Prefs::LastPosition, Vector3{0, 0, 0}),
        row(Prefs::LastRotation, Quaternion::identity()),
        row(Prefs::LastTrailerRotation, Quaternion::identity()),
        row(Prefs::Level, std::int32_t{1}),
        row(Prefs::Xp, std::int32_t{0}),
        row(Prefs::Money, 3000.0f),
        row(Prefs::FirstRun, true),
        row(Prefs::CurrentTruck, S("Renault")),
        row(Prefs::Time, std::int64_t{0}),
        row(Prefs::CurrentCity, S("")),
        row(Prefs::NavPercentage, S("")),
        row(Prefs::CompetedJobs, std::int32_t{0}),
        row(Prefs::DistanceDriven, std::int32_t{0}),
        row(Prefs::MoneyEarnt, 0.0f),
        row(Prefs::MoneySpent, 0.0f),
        row(Prefs::Quality, S("High")),
        row(Prefs::Shadows, S("On")),
        row(Prefs::Grass, S("On")),
        row(Prefs::ColorGrading, S("Off")),
        row(Prefs::Bloom, S("Off")),
        row(Prefs::Audio, 1.0f),
        row(Prefs::Sensitivity, 0.0f),
        row(Prefs::Resolution, 1.5f),
        row(Prefs::Controller, std::int32_t{2}),
        row(Prefs::Gear, S("Auto")),
        row(Prefs::Camera, std::int32_t{1}),
        row(Prefs::TruckDamage, 1.0f),
        row(Prefs::TrailerDamage, 1.0f),
        row(Prefs::Fuel, 1.0f),
        row(Prefs::TruckTopColor, S("Red")),
        row(Prefs::TruckBottomColor, S("Red")),
        row(Prefs::TruckMiddleItem, std::int32_t{0}),
        row(Prefs::TruckBottomItem, std::int32_t{0}),
        row(Prefs::TruckTopItem, std::int32_t{0}),
        row(Prefs::Job::Name, S("")),
        row(Prefs::Job::JobID, std::int32_t{0}),
        row(Prefs::Job::From, S("")),
        row(Prefs::Job::To, S("")),
        row(Prefs::Job::Reward, 1.0f),
        row(Prefs::Job::Km, std::int32_t{0}),
        row(Prefs::Job::Time, std::int64_t{0}),
        {"ac3xap34Volvoaasd334", true, [] { Prefs::SetTruckBought("Volvo"); }},
        {"ac3xap34Volvoa2asd334", true, [] { Prefs::SetBoughtMiddleItem("Volvo", 2); }},
        {"acbx3xap34Volvos2acbx3xap34", true, [] { Prefs::SetBoughtBottomItem("Volvo", 2); }},
        {"a23sc3xap34Volvoa2a23sc3xap34", true, [] { Prefs::SetBoughtTopItem("Volvo", 2); }},
    };
    // The 4 stands for the bought flags at the end of the table. A property added to
    // propertyKeys() without a row here fails on the count.
    EXPECT_EQ(std::size(rows), propertyKeys().size() + 4);  // no property left out
    for (const Row& r : rows) {
        // The row keys were computed while the table was built. They stay valid during the loop
        // because the CurrentTruck row writes back Renault, the name already in the per-truck
        // keys.
        r.writeDefault();
        std::optional<SettingValue> stored = Settings::store().read(r.key);
        // Stops here when nothing was stored, because the lines below dereference the optional.
        ASSERT_TRUE(stored) << r.key;
        // The index tells which alternative the variant holds. Comparing the variants would fail
        // on a wrong type too, but this check tells a wrong type from a wrong default.
        EXPECT_EQ(stored->index(), r.stored.index()) << r.key << ": stored as another type";
        EXPECT_TRUE(*stored == r.stored) << r.key << ": another default";
    }
}

// A physics blow-up written at quit, a hand-edited save: a value the game cannot use reads
// as absent, and the warning says which setting it is in the player's terms.
TEST_F(PrefsTest, ValuesTheGameCannotUseReadAsTheDefaultWithAWarningNamingTheSetting) {
    using engine::Quaternion;
    using engine::SettingValue;
    using engine::Vector3;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // damaged goes straight into the store under the raw key, past the property, and readsDefault
    // then reads it through the property. meaning is the wording the warning has to contain.
    struct Case {
        std::string key;
        SettingValue damaged;
        std::function<bool()> readsDefault;
        const char* meaning;
    };
    auto position = [] { return Prefs::LastPosition.get() == Vector3::zero(); };
    auto rotation = [] { return Prefs::LastRotation.get() == Quaternion::identity(); };
    // The rows cover values that are not a number, infinite, finite but out of range (a height of
    // -5000, fuel of 7.5, a resolution of 0), a quaternion of length zero, and tick counts that
    // are negative or at the end of the int64 range. One bad component drops the whole value:
    // {nan, 0, 10} must read as the zero vector, not as {0, 0, 10}.
    const Case cases[] = {
        {"ens324oner23", Vector3{nan, 0, 10}, position, "truck position"},
        {"ens324oner23", Vector3{10, inf, 10}, position, "truck position"},
        {"ens324oner23", Vector3{1200, -5000, 3800}, position, "truck position"},  // fell through the ground
        {"ens324oner23", Vector3{1e30f, 1, 3800}, position, "truck position"},
        {"en3ss324123", Quaternion{nan, 0, 0, 1}, rotation, "truck rotation"},
        {"en3ss324123", Quaternion{0, 0, 0, 0}, rotation, "truck rotation"},
        {"e123n3ss324123", Quaternion{0, -inf, 0, 1},
         [] { return Prefs::LastTrailerRotation.get() == Quaternion::identity(); }, "trailer rotation"},
        {"f33o495959ldsall3Renault", nan, [] { return Prefs::Fuel.get() == 1; }, "fuel level"},
        {"f33o495959ldsall3Renault", 7.5f, [] { return Prefs::Fuel.get() == 1; }, "fuel level"},
        {"sdm33433mrikelmRenault", -inf, [] { return Prefs::TruckDamage.get() == 1; }, "truck condition"},
        {"tramrkeklm3598", nan, [] { return Prefs::TrailerDamage.get() == 1; }, "cargo condition"},
        {"s5sad342kksd", nan, [] { return Prefs::Money.get() == 3000; }, "money"},
        {"zelidegtasd3", std::numeric_limits<std::int64_t>::max(), [] { return Prefs::Time.get() == 0; },
         "time of day"},
        {"zelidegtasd3", std::numeric_limits<std::int64_t>::min(), [] { return Prefs::Time.get() == 0; },
         "time of day"},
        {"voovtmjb", std::int64_t{-1}, [] { return Prefs::Job::Time.get() == 0; }, "time the job was taken"},
        {"xjjsj44jcozbun", 0.0f, [] { return Prefs::Resolution.get() == 1.5f; }, "render resolution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops the messages of the previous row, so the count below belongs to this row alone.
        engine::Debug::clearCaptured();
        Settings::store().write(c.key, c.damaged);
        EXPECT_TRUE(c.readsDefault());
        // Each readsDefault calls get() once, and one read must give one warning. The ASSERT also
        // keeps back() below from running on an empty list.
        ASSERT_EQ(engine::Debug::count(engine::LogLevel::Warning), 1);
        const std::string warning = engine::Debug::captured().back().text;
        EXPECT_NE(warning.find(c.meaning), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.key), std::string::npos) << warning;
        // Compared as text because NaN is unequal to itself: comparing the variants would fail for
        // the nan rows even when the store is untouched.
        auto text = [](const SettingValue& v) { return std::visit([](const auto& x) { return game::StoredText(x); }, v); };
        EXPECT_EQ(text(*Settings::store().read(c.key)), text(c.damaged));  // reading writes nothing
    }
    // What the game itself writes reads back as written.
    Prefs::LastPosition = Vector3{1200, 0.8f, 3800};
    Prefs::LastRotation = Quaternion::Euler(0, 90, 0);
    // An empty tank is a valid level, so the range check has to include 0 and must not treat it as
    // missing.
    Prefs::Fuel = 0;
    // The last hour of the year 9999 must still be accepted, while the largest int64 in the rows
    // above is refused.
    Prefs::Time = engine::DateTime::Make(9999, 12, 31, 23).ticks;
    // Cleared after the writes, so the warning count at the end covers only the reads that follow.
    engine::Debug::clearCaptured();
    EXPECT_EQ(Prefs::LastPosition.get(), (Vector3{1200, 0.8f, 3800}));
    EXPECT_EQ(Prefs::LastRotation.get(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Prefs::Fuel.get(), 0);
    EXPECT_EQ(Prefs::Time.get(), engine::DateTime::Make(9999, 12, 31, 23).ticks);
    EXPECT_EQ(engine::Debug::count(engine::LogLevel::Warning), 0);
}

// Reads the properties without writing, so the same checks serve an empty store and the store that
// replaces a damaged file. EXPECT rather than ASSERT lists all wrong defaults in one run.
void expectStartingState() {
    EXPECT_EQ(Prefs::Player.get(), "玩家");
    EXPECT_FALSE(Prefs::IsTrailerContacted);
    EXPECT_EQ(Prefs::LastPosition.get(), engine::Vector3::zero());
    EXPECT_EQ(Prefs::LastRotation.get(), engine::Quaternion::identity());
    EXPECT_EQ(Prefs::LastTrailerRotation.get(), engine::Quaternion::identity());
    EXPECT_EQ(Prefs::Level.get(), 1);
    EXPECT_EQ(Prefs::Xp.get(), 0);
    EXPECT_EQ(Prefs::Money.get(), 3000);
    EXPECT_TRUE(Prefs::FirstRun);
    EXPECT_EQ(Prefs::CurrentTruck.get(), "Renault");
    EXPECT_EQ(Prefs::Time.get(), 0);
    EXPECT_EQ(Prefs::CurrentCity.get(), "");
    EXPECT_EQ(Prefs::NavPercentage.get(), "");
    EXPECT_EQ(Prefs::CompetedJobs.get(), 0);
    EXPECT_EQ(Prefs::DistanceDriven.get(), 0);
    EXPECT_EQ(Prefs::MoneyEarnt.get(), 0);
    EXPECT_EQ(Prefs::MoneySpent.get(), 0);
    EXPECT_EQ(Prefs::Quality.get(), "High");
    EXPECT_EQ(Prefs::Shadows.get(), "On");
    EXPECT_EQ(Prefs::Grass.get(), "On");
    // ColorGrading and Bloom read as bool although the store holds "On" or "Off", while Shadows
    // and Grass above are read as the text itself.
    EXPECT_FALSE(Prefs::ColorGrading);
    EXPECT_FALSE(Prefs::Bloom);
    EXPECT_EQ(Prefs::Audio.get(), 1);
    EXPECT_EQ(Prefs::Sensitivity.get(), 0);
    EXPECT_EQ(Prefs::Resolution.get(), 1.5f);
    EXPECT_EQ(Prefs::Controller.get(), 2);
    EXPECT_EQ(Prefs::Gear.get(), "Auto");
    EXPECT_EQ(Prefs::Camera.get(), 1);
    EXPECT_EQ(Prefs::TruckDamage.get(), 1);
    EXPECT_EQ(Prefs::TrailerDamage.get(), 1);
    EXPECT_EQ(Prefs::Fuel.get(), 1);
    EXPECT_EQ(Prefs::TruckTopColor.get(), "Red");
    EXPECT_EQ(Prefs::TruckBottomColor.get(), "Red");
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 0);
    EXPECT_EQ(Prefs::TruckBottomItem.get(), 0);
    EXPECT_EQ(Prefs::TruckTopItem.get(), 0);
    // Derived from Level and not stored, hence missing from propertyKeys(): level 1 gives 800 +
    // 200 * 1 = 1000.
    EXPECT_EQ(Prefs::XpToLevelUp.get(), 1000);
    EXPECT_EQ(Prefs::Job::Name.get(), "");
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_EQ(Prefs::Job::From.get(), "");
    EXPECT_EQ(Prefs::Job::To.get(), "");
    EXPECT_EQ(Prefs::Job::Reward.get(), 1);  // 1, not 0, before any job
    EXPECT_EQ(Prefs::Job::Km.get(), 0);
    EXPECT_EQ(Prefs::Job::Time.get(), 0);
    // Answers from the bought flag alone: Renault is the starting truck, yet it reads as not
    // bought until SetTruckBought is called for it.
    EXPECT_FALSE(Prefs::GetTruckBought("Renault"));
    EXPECT_FALSE(Prefs::GetTruckBought("CurtainSide"));
}

TEST_F(PrefsTest, ANewStoreGivesANewPlayersStartingStateAndReadingWritesNothing) {
    expectStartingState();
    // A default must not be stored merely because it was read. Building the per-truck keys reads
    // CurrentTruck as well, and that may leave no key either.
    for (const auto& [key, expected] : propertyKeys()) EXPECT_FALSE(Settings::HasKey(key)) << key;
}

TEST_F(PrefsTest, ADamagedSaveStartsTheGameAsANewPlayer) {
    testing_support::SaveFolder folder;
    // 3000 equal bytes in place of a save, so opening has to cope with a file it cannot parse at
    // all.
    folder.writeFile(std::string(3000, '\x7f'));
    Settings::use(engine::openSaveStore(folder.dir()));
    // After opening, a file called damagedName has to stand in the save's folder, so the
    // unreadable data is kept for the player.
    EXPECT_TRUE(std::filesystem::exists(folder.file().parent_path() / folder.damagedName));
    expectStartingState();

    Prefs::Money += 500;
    // The argument is evaluated before use() runs, so the second store opens while the first is
    // still installed. The 3000 + 500 must therefore be on disk already, without waiting for the
    // first store to be closed.
    Settings::use(engine::openSaveStore(folder.dir()));
    EXPECT_EQ(Prefs::Money.get(), 3500);
}

TEST_F(PrefsTest, PropertiesReadAndWriteLikeVariables) {
    Prefs::Money += 250;
    // Converts without get(), which lets callers treat the property as a plain float.
    float money = Prefs::Money;
    EXPECT_EQ(money, 3250);
    // Compound assignment returns the new value, 3250 - 3500 = -250, and does not stop at 0.
    EXPECT_EQ(Prefs::Money -= 3500, -250);  // services charge without testing the balance
    EXPECT_EQ(Settings::GetFloat("s5sad342kksd"), -250);
    // Both sides are properties. The value has to be copied into the other key; the plain copy
    // assignment of the object would store nothing.
    Prefs::MoneyEarnt = Prefs::Money;
    EXPECT_EQ(Prefs::MoneyEarnt.get(), -250);

    EXPECT_EQ(++Prefs::CompetedJobs, 1);
    // Postfix returns the old value, 0, while the store already holds 1, as the next line shows.
    EXPECT_EQ(Prefs::Xp++, 0);
    EXPECT_EQ(Prefs::Xp.get(), 1);
    Prefs::Level = 10;
    // Worked out from Level on each read: 800 + 200 * 10 = 2800.
    EXPECT_EQ(Prefs::XpToLevelUp.get(), 2800);

    // Too large to pass through a double, which at this size can only step by 128. The value comes
    // back to the last digit only if it stays an int64 all the way.
    Prefs::Job::Time = 638'712'345'678'901'234LL;
    EXPECT_EQ(Prefs::Job::Time.get(), 638'712'345'678'901'234LL);
    // A braced list has no type of its own, so this compiles only when the assignment takes a
    // Vector3 rather than a deduced template type.
    Prefs::LastPosition = {1.5f, 0, -2};
    EXPECT_EQ(Prefs::LastPosition.get(), (engine::Vector3{1.5f, 0, -2}));

    Prefs::CurrentTruck = "Volvo";
    // Template deduction ignores conversion operators, so the property needs its own + and == to
    // work with text without get().
    EXPECT_EQ("Truck/" + Prefs::CurrentTruck, "Truck/Volvo");
    EXPECT_TRUE(Prefs::CurrentTruck == "Volvo");
    EXPECT_FALSE(Prefs::CurrentTruck == "Renault");
}

TEST_F(PrefsTest, PerTruckValuesFollowTheCurrentTruckWhileTheOldTruckKeepsItsOwn) {
    // Set first, because the values below are stored under the name of the truck that is current
    // when they are written.
    Prefs::CurrentTruck = "Volvo";
    Prefs::Fuel = 0.25f;
    Prefs::TruckDamage = 0.5f;
    Prefs::TruckTopColor = "Blue";
    Prefs::TruckBottomColor = "Black";
    Prefs::TruckMiddleItem = 2;
    Prefs::TruckBottomItem = 3;
    Prefs::TruckTopItem = 1;

    Prefs::CurrentTruck = "Daf";
    // Daf has nothing stored yet, so it reads the defaults and not what Volvo left behind.
    EXPECT_EQ(Prefs::Fuel.get(), 1);
    EXPECT_EQ(Prefs::TruckDamage.get(), 1);
    EXPECT_EQ(Prefs::TruckTopColor.get(), "Red");
    EXPECT_EQ(Prefs::TruckBottomColor.get(), "Red");
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 0);
    EXPECT_EQ(Prefs::TruckBottomItem.get(), 0);
    EXPECT_EQ(Prefs::TruckTopItem.get(), 0);
    Prefs::Fuel = 0.75f;
    EXPECT_EQ(Prefs::Fuel.key(), "f33o495959ldsall3Daf");
    // The write for Daf went to Daf's key and left Volvo's 0.25 alone.
    EXPECT_EQ(Settings::GetFloat("f33o495959ldsall3Volvo"), 0.25f);

    Prefs::CurrentTruck = "Volvo";
    EXPECT_EQ(Prefs::Fuel.get(), 0.25f);
    EXPECT_EQ(Prefs::TruckDamage.get(), 0.5f);
    EXPECT_EQ(Prefs::TruckTopColor.get(), "Blue");
    EXPECT_EQ(Prefs::TruckBottomColor.get(), "Black");
    EXPECT_EQ(Prefs::TruckMiddleItem.get(), 2);
    EXPECT_EQ(Prefs::TruckBottomItem.get(), 3);
    EXPECT_EQ(Prefs::TruckTopItem.get(), 1);
    EXPECT_EQ(Settings::GetFloat("f33o495959ldsall3Daf"), 0.75f);
}

TEST_F(PrefsTest, BoughtFlagsUseTheirKeysWithEveryDigitOfTheItemNumber) {
    // Pointers to the setter and getter let the three item slots run through one loop, each with
    // its own key pattern.
    struct Bought {
        void (*set)(const std::string&, int);
        bool (*get)(const std::string&, int);
        const char* truck;
        int item;
        const char* key;
        const char* neighbourKey;  // must stay unbought
    };
    // Each neighbour key differs by one digit dropped or added: 34 against 3, 12 against 1, 105
    // against 10, 2 against 23. A setter that cut the item number short would write the
    // neighbour's key for the longer numbers.
    const Bought cases[] = {
        {Prefs::SetBoughtMiddleItem, Prefs::GetBoughtMiddleItem, "Volvo", 2, "ac3xap34Volvoa2asd334",
         "ac3xap34Volvoa23asd334"},
        {Prefs::SetBoughtMiddleItem, Prefs::GetBoughtMiddleItem, "Volvo", 34, "ac3xap34Volvoa34asd334",
         "ac3xap34Volvoa3asd334"},
        {Prefs::SetBoughtBottomItem, Prefs::GetBoughtBottomItem, "Scania", 12, "acbx3xap34Scanias12acbx3xap34",
         "acbx3xap34Scanias1acbx3xap34"},
        {Prefs::SetBoughtTopItem, Prefs::GetBoughtTopItem, "Daf", 105, "a23sc3xap34Dafa105a23sc3xap34",
         "a23sc3xap34Dafa10a23sc3xap34"},
    };
    for (const Bought& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(c.get(c.truck, c.item));
        c.set(c.truck, c.item);
        EXPECT_TRUE(c.get(c.truck, c.item));
        EXPECT_TRUE(Settings::GetBool(c.key));
        // HasKey rather than GetBool, so even a stored false under the neighbour's key counts as a
        // mistake.
        EXPECT_FALSE(Settings::HasKey(c.neighbourKey));
    }
    Prefs::SetTruckBought("CurtainSide");  // trailers share the trucks' flags
    EXPECT_TRUE(Prefs::GetTruckBought("CurtainSide"));
    EXPECT_TRUE(Settings::GetBool("ac3xap34CurtainSideaasd334"));
    // Volvo received middle items in the loop above. Buying items must not mark the truck itself
    // as bought.
    EXPECT_FALSE(Prefs::GetTruckBought("Volvo"));
}

TEST_F(PrefsTest, ColorGradingAndBloomAreOnlyOnWhenTheTextIsExactlyOn) {
    // Written as raw text, as an edited save could hold it. Another case, a leading space or an
    // empty text all read as off; nothing is trimmed or folded.
    const std::pair<const char*, bool> stored[] = {{"On", true},  {"Off", false}, {"on", false}, {"ON", false},
                                                   {"Yes", false}, {"", false},   {" On", false}};
    for (const auto& [text, on] : stored) {
        Settings::SetString("seklsln34x44", text);
        Settings::SetString("seklsln34x4blm4", text);
        EXPECT_EQ(Prefs::ColorGrading.get(), on) << '"' << text << '"';
        EXPECT_EQ(Prefs::Bloom.get(), on) << '"' << text << '"';
    }
    // The other direction: a bool assigned to the property is stored as exactly the text that the
    // reading side accepts.
    Prefs::ColorGrading = true;
    EXPECT_EQ(Settings::GetString("seklsln34x44"), "On");
    Prefs::Bloom = false;
    EXPECT_EQ(Settings::GetString("seklsln34x4blm4"), "Off");
}

}  // namespace
