// Money and number texts in the player's culture, the experience curve and the Chinese
// city names.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/settings/settings.h"
#include "game/persistence/keys.h"
#include "game/persistence/ts_tools.h"
#include "tests/support/fixture.h"

namespace {

using game::TsTools;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable instead of setting it. The old value is copied into a
    // string first, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left as an empty text. Nested
    // scopes unwind in reverse order, so each one restores what it found.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the same variable twice, the second time possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

// The machine's own locale must not leak into the cases.
class TsToolsTest : public testing_support::EngineTest {
protected:
    // Clears all four variables before each test body. A test then sets its own inside a narrower
    // scope, which falls back to cleared and not to the machine's value.
    ScopedEnv culture{"LONGHAUL_CULTURE", nullptr}, all{"LC_ALL", nullptr}, numeric{"LC_NUMERIC", nullptr},
        lang{"LANG", nullptr};
};

// French groups with the no-break space, as the other no-break cultures.
const std::string nbsp = "\u00A0";

TEST_F(TsToolsTest, MoneyStrFollowsTheCultureAndItsFixedCases) {
    // An empty showDecimal means that the caller made no choice, which has to give the same text
    // as false.
    struct Case {
        const char* culture;
        float val;
        std::optional<bool> showDecimal;
        std::string expected;
    };
    // Rounding to 7 significant digits comes before rounding to whole euros or cents. 1234567.89f
    // becomes 1234568 and so shows .00, and 16777216 becomes 16,777,220. A value that rounds to
    // zero cents loses its minus sign: -0.004 gives 0.00. The Indian cultures group three digits
    // once and then by twos, as in 12,34,567.
    const Case cases[] = {
        {"C", 0, std::nullopt, "€ 0,00"},  // this literal in every culture
        {"C", 0, true, "€ 0,00"},
        {"C", -0.0f, std::nullopt, "€ 0,00"},
        {"C", 0.3f, std::nullopt, "€ "},   // not 0, but rounds to 0
        {"C", -0.3f, std::nullopt, "€ "},
        {"C", 0.5f, std::nullopt, "€ 1"},  // halves away from zero, never to even
        {"C", 2.5f, std::nullopt, "€ 3"},
        {"C", -0.5f, std::nullopt, "€ -1"},
        {"C", 1234.5f, std::nullopt, "€ 1,235"},
        {"C", 1234.5f, true, "€ 1,234.50"},
        {"C", -250, std::nullopt, "€ -250"},
        {"C", -250, true, "€ -250.00"},
        {"C", 999.5f, std::nullopt, "€ 1,000"},
        {"C", 0.125f, true, "€ 0.13"},     // exactly half a cent
        // A float shows as its 7 significant digits, which are then rounded: 2.675f lies
        // just below 2.675 but shows as 2.675000.
        {"C", 2.675f, true, "€ 2.68"},
        {"C", 1.005f, true, "€ 1.01"},
        {"C", 0.005f, true, "€ 0.01"},
        {"C", -0.005f, true, "€ -0.01"},
        {"C", 1234567.89f, true, "€ 1,234,568.00"},
        {"C", 9999999.5f, std::nullopt, "€ 10,000,000"},
        {"C", 0.004f, true, "€ 0.00"},
        {"C", -0.004f, true, "€ 0.00"},
        {"C", 16777216, std::nullopt, "€ 16,777,220"},
        {"C", 16777217.f, std::nullopt, "€ 16,777,220"},  // the float is 16777216
        {"C", 123456789.f, std::nullopt, "€ 123,456,800"},  // the float is 123456792
        {"C", 1e12f, true, "€ 1,000,000,000,000.00"},       // the float is 999999995904
        {"C", -1234567, true, "€ -1,234,567.00"},
        {"en_US.UTF-8", 1234.5f, true, "€ 1,234.50"},
        {"de_DE.UTF-8", 0, std::nullopt, "€ 0,00"},
        {"de_DE.UTF-8", 0.3f, std::nullopt, "€ "},
        {"de_DE.UTF-8", 1234.5f, std::nullopt, "€ 1.235"},
        {"de_DE.UTF-8", 1234.5f, true, "€ 1.234,50"},
        {"de_DE", -1234567, true, "€ -1.234.567,00"},
        {"de-CH", 1234.5f, true, "€ 1’234.50"},
        {"fr_FR.UTF-8", 1234.5f, std::nullopt, "€ 1" + nbsp + "235"},
        {"fr-FR", 1234.5f, true, "€ 1" + nbsp + "234,50"},
        {"ru_RU.UTF-8", 1234567, std::nullopt, "€ 1" + nbsp + "234" + nbsp + "567"},
        {"ru_RU", 1234.5f, true, "€ 1" + nbsp + "234,50"},
        {"zh_CN.UTF-8", 1234.5f, true, "€ 1,234.50"},
        {"zh_CN", 12345678, std::nullopt, "€ 12,345,680"},
        {"hi_IN", 1234567, true, "€ 12,34,567.00"},
        {"en_IN", 100000, std::nullopt, "€ 1,00,000"},
        {"en_IN", 999, std::nullopt, "€ 999"},
        {"en_IN", 123456789.f, std::nullopt, "€ 12,34,56,800"},
        {"xx_YY", 1234.5f, true, "€ 1,234.50"},  // an unknown culture writes as the invariant one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.val);
        // Covers the variable cleared by the fixture until the end of this pass of the loop.
        ScopedEnv culture("LONGHAUL_CULTURE", c.culture);
        EXPECT_EQ(TsTools::MoneyStr(c.val, c.showDecimal), c.expected);
        if (!c.showDecimal) {
            EXPECT_EQ(TsTools::MoneyStr(c.val, false), c.expected);
        }
    }
}

TEST_F(TsToolsTest, NumberStrIsAGroupedWholeNumber) {
    // The same rules as MoneyStr without decimals, minus the euro sign: exactly 0 gives the fixed
    // "0,00" in any culture, while 0.4 rounds to nothing and gives an empty text.
    const std::tuple<const char*, float, std::string> cases[] = {
        {"C", 0, "0,00"},
        {"de_DE", 0, "0,00"},
        {"C", 0.4f, ""},
        {"C", -0.4f, ""},
        {"C", 0.5f, "1"},
        {"C", -0.6f, "-1"},
        {"C", 999, "999"},
        {"C", 12345, "12,345"},
        {"C", 123456789.f, "123,456,800"},
        {"C", 2.5f, "3"},
        {"de_DE", 12345, "12.345"},
        {"fr_FR", 12345, "12" + nbsp + "345"},
        {"ru_RU", 12345, "12" + nbsp + "345"},
        {"hi_IN", 1234567, "12,34,567"},
    };
    for (const auto& [culture, val, expected] : cases) {
        ScopedEnv env("LONGHAUL_CULTURE", culture);
        EXPECT_EQ(TsTools::NumberStr(val), expected) << culture << " " << val;
    }
}

TEST_F(TsToolsTest, TheCultureIsTheOverrideThenTheSavedChoiceThenTheSystemLocale) {
    struct Case {
        // The sources in order of rank, the strongest first. Null means that the variable is unset
        // or that no choice was saved.
        const char *override_, *saved, *lcAll, *lcNumeric, *lang;
        std::string expected;
    };
    // Further down the table, stronger sources are added over weaker ones. C.UTF-8 in LC_ALL is a
    // choice like any other: it gives the invariant format and hides the German LANG.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, "€ 1,234,567.00"},
        {nullptr, nullptr, nullptr, nullptr, "de_DE.UTF-8", "€ 1.234.567,00"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "€ 1" + nbsp + "234" + nbsp + "567,00"},
        {nullptr, nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "€ 1" + nbsp + "234" + nbsp + "567,00"},
        {nullptr, nullptr, "C.UTF-8", nullptr, "de_DE.UTF-8", "€ 1,234,567.00"},
        {nullptr, "de_DE", "ru_RU.UTF-8", nullptr, nullptr, "€ 1.234.567,00"},
        {"hi_IN", "de_DE", "ru_RU.UTF-8", nullptr, nullptr, "€ 12,34,567.00"},
    };
    for (const Case& c : cases) {
        ScopedEnv o("LONGHAUL_CULTURE", c.override_), a("LC_ALL", c.lcAll), n("LC_NUMERIC", c.lcNumeric),
            l("LANG", c.lang);
        // A new store for each row, so a culture saved by one row cannot decide the next.
        engine::Settings::use(std::make_unique<engine::MemorySettingsStore>());
        if (c.saved) engine::Settings::SetString(game::Keys::Culture, c.saved);
        EXPECT_EQ(TsTools::MoneyStr(1234567, true), c.expected) << c.expected;
    }
}

TEST_F(TsToolsTest, XpToLevelUpGrowsBy200PerLevel) {
    // 800 + 200 * level, so level 10 gives 2800. For INT_MAX the product would not fit an int, and
    // the result stays at INT_MAX instead of wrapping to a negative number.
    const std::pair<int, int> cases[] = {{0, 800}, {1, 1000}, {2, 1200}, {10, 2800}, {INT_MAX, INT_MAX}};
    for (auto [level, xp] : cases) EXPECT_EQ(TsTools::XpToLevelUp(level), xp) << level;
}

TEST_F(TsToolsTest, EngToCnTranslatesExactCityNamesOnly) {
    // A name that is not matched exactly comes back unchanged: other case, a trailing space, an
    // unknown city and the empty text all pass through as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"Berlin", "柏林"}, {"Bremen", "不来梅"}, {"Leipzig", "莱比锡"}, {"Frankfurt", "法兰克福"},
        {"Prague", "布拉格"}, {"Munich", "慕尼黑"}, {"Milan", "米兰"},   {"Venice", "威尼斯"},
        {"Vienna", "维也纳"}, {"berlin", "berlin"}, {"Berlin ", "Berlin "}, {"Paris", "Paris"},
        {"", ""},
    };
    for (auto [english, chinese] : cases) EXPECT_EQ(TsTools::EngToCn(english), chinese) << english;
}

}  // namespace
