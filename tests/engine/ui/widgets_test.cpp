/*
 * Checks what the widgets do themselves: toggles alone and in a group, sliders, input fields, and
 * the parsing of rich text tags. Listeners add what they are told to a list, so the tests compare
 * the exact sequence of events and notice one too many as well as one missing. The input field
 * tests click to give or take focus, put text, keys and composition into the input state, and step
 * a frame so that the field picks them up.
 */
#include "engine/input/input_state.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class WidgetTest : public ui_testing::UiTest {
protected:
    // Records "name:value" for every value change of the toggles it watches.
    void watch(Toggle* t) {
        t->onValueChanged.AddListener([this, t](bool on) { changes.push_back(t->gameObject()->name() + (on ? ":on" : ":off")); });
    }
    // Shared by all watched toggles, so it shows the order of events between them too.
    std::vector<std::string> changes;
};

TEST_F(WidgetTest, ToggleRaisesItsEventWhenCodeSetsIt) {
    auto* t = widget<Toggle>("Bloom", {0, 0}, {40, 40});
    watch(t);
    EXPECT_TRUE(t->isOn());
    t->setIsOn(false);
    t->setIsOn(false);  // no change, no event
    t->SetIsOnWithoutNotify(true);
    t->setIsOn(false);
    // The first and the last call each raise one event. The quiet call between them switches the
    // toggle on again, which is what makes the last one a change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bloom:off", "Bloom:off"}));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndSwitchesTheOthersOffFirst) {
    GameObject* holder = element("Resolution", nullptr, {0, 0}, {300, 50})->gameObject();
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (const char* name : {"100", "75", "50"}) {
        Toggle* toggle = widget<Toggle>(name, {0, 0}, {40, 40}, holder->transform());
        // A new toggle starts on. It is switched off before it joins and before it is watched, so
        // that the group starts with none on and the list starts empty.
        toggle->SetIsOnWithoutNotify(false);
        toggle->setGroup(group);
        watch(toggle);
        t.push_back(toggle);
    }
    step();  // the group starts: with none on, the first is switched on quietly
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_TRUE(changes.empty());

    t[2]->setIsOn(true);
    // The old choice goes off before the new one reports on, so a listener on the new toggle does
    // not find two on.
    EXPECT_EQ(changes, (std::vector<std::string>{"100:off", "50:on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[2]});

    changes.clear();
    // Refused without an event, because allowSwitchOff has not been set yet.
    t[2]->setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    t[2]->setIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"50:off"});

    // A toggle that is off the screen is out of the group until it comes back.
    t[1]->gameObject()->SetActive(false);
    t[1]->setIsOn(true);
    // The inactive toggle is on as well, but it does not count in the group for now, so switching
    // this one on leaves it alone.
    t[0]->setIsOn(true);
    EXPECT_TRUE(t[1]->isOn());
    t[1]->gameObject()->SetActive(true);  // rejoining on switches the others off, quietly
    EXPECT_FALSE(t[0]->isOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndRaisesOnEveryChange) {
    auto* s = widget<Slider>("Sensitivity", {0, 0}, {200, 20});
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->setValue(0.25f);
    s->setValue(0.25f);
    s->setValue(7);
    // Adds no event, but leaves a value above the coming maximum, so the next line has something
    // to move.
    s->SetValueWithoutNotify(0.5f);
    s->setMaxValue(0.4f);  // the value moves into the new range
    // 0.4 rounds to 0, and that change is reported as well. Raising the maximum afterwards keeps
    // the 0 and raises nothing.
    s->setWholeNumbers(true);
    s->setMaxValue(10);
    s->setValue(2.6f);
    // The repeated 0.25 is missing, 7 was clamped to the maximum of 1, and 2.6 was rounded to 3.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f, 0.4f, 0.0f, 3.0f}));
    // 3 in the range 0 to 10.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);
}

TEST_F(WidgetTest, SliderFillFollowsTheValue) {
    auto* s = widget<Slider>("Perc", {0, 0}, {200, 20});
    RectTransform* area = element("Fill Area", s->transform(), {0, 0}, {0, 0});
    area->setAnchorMin({0, 0});
    area->setAnchorMax({1, 1});
    RectTransform* fill = element("Fill", area, {0, 0}, {0, 0});
    s->fillRect = fill;
    s->setValue(0.3f);
    // The slider moves the fill's right anchor, not its size: 0.3 of an area 200 wide is 60, with
    // a size delta of 0.
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.3f, 1}));
    EXPECT_FLOAT_EQ(fill->rect().width, 60.0f);

    auto* radial = fill->gameObject()->AddComponent<Image>();
    // With a filled image on the fill rectangle the value goes into fillAmount. The image was
    // added after fillRect was set, so the slider has to notice it later on.
    radial->type = ImageType::Filled;
    s->setValue(0.8f);
    EXPECT_FLOAT_EQ(radial->fillAmount(), 0.8f);
    radial->setFillAmount(1.7f);
    EXPECT_EQ(radial->fillAmount(), 1.0f);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextUpToItsLimitInCharacters) {
    auto* field = widget<InputField>("InputField", {0, 0}, {300, 60});
    auto* shown = element("Text", field->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    auto* hint = element("Placeholder", field->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    // Counted in characters, not bytes. The Chinese characters typed below take three bytes each
    // in UTF-8, so a limit of 4 bytes would cut the second one in half.
    field->characterLimit = 4;
    std::vector<std::string> edits, ends;
    field->onValueChanged.AddListener([&](std::string s) { edits.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });

    field->TypeText("no");  // not focused: ignored
    events().ClickAt(onScreen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    InputState::current().typeText("卡车司机王");
    step();
    // Five characters were typed; the fifth is dropped and the rest are kept.
    EXPECT_EQ(field->text(), "卡车司机");
    EXPECT_EQ(shown->text, "卡车司机");
    EXPECT_FALSE(hint->enabled());
    InputState::current().pressKey(KeyCode::Backspace);
    step();
    // One key press removes a whole character, all three of its bytes.
    EXPECT_EQ(field->text(), "卡车司");
    InputState::current().pressKey(KeyCode::Return);
    step();
    EXPECT_FALSE(field->isFocused());
    // Typing raised one event, with the text already cut to the limit, and Backspace raised the
    // other. Return ends the edit without a change event.
    EXPECT_EQ(edits, (std::vector<std::string>{"卡车司机", "卡车司"}));
    EXPECT_EQ(ends, std::vector<std::string>{"卡车司"});

    // Pressing elsewhere ends the edit too.
    events().ClickAt(onScreen({0, 0}));
    // Called on the field directly, so no frame is needed. Three calls empty the text of three
    // characters, which brings the placeholder back.
    field->Backspace();
    field->Backspace();
    field->Backspace();
    EXPECT_TRUE(hint->enabled());
    events().ClickAt(onScreen({500, 300}));
    EXPECT_EQ(ends, (std::vector<std::string>{"卡车司", ""}));
}

TEST_F(WidgetTest, InputFieldShowsTheInputMethodsCompositionUntilItIsCommitted) {
    auto* field = widget<InputField>("InputField", {0, 0}, {300, 60});
    auto* shown = element("Text", field->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    auto* hint = element("Placeholder", field->transform(), {0, 0}, {300, 60})->gameObject()->AddComponent<Text>();
    // Starts without rich text, so the composition shows as plain letters; the coloured form is
    // checked further down.
    shown->supportRichText = false;
    field->textComponent = shown;
    field->placeholder = hint;
    std::vector<std::string> edits;
    field->onValueChanged.AddListener([&](std::string s) { edits.push_back(s); });

    InputState::current().setComposition("ka");  // not focused: nothing shows
    step();
    EXPECT_EQ(shown->text, "");
    events().ClickAt(onScreen({0, 0}));
    step();
    EXPECT_EQ(shown->text, "ka") << "the pinyin shows while it is typed";
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(field->text(), "") << "but it is not the field's text";
    // A commit is played as two steps: the composition is emptied and the finished character
    // arrives as typed text.
    InputState::current().setComposition("");
    InputState::current().typeText("卡");
    step();
    InputState::current().setComposition("che");
    step();
    // The composition is shown after the committed text, while text() holds just the committed
    // part.
    EXPECT_EQ(shown->text, "卡che");
    EXPECT_EQ(field->text(), "卡");
    shown->supportRichText = true;
    InputState::current().setComposition("chex");
    step();
    EXPECT_EQ(shown->text, "卡<color=#8A93A0FF>chex</color>") << "greyed where the caption takes colours";
    // Leaving the field drops the unfinished composition from view.
    events().ClickAt(onScreen({500, 300}));
    // The input state still holds the composition here, so it disappears because the field lost
    // focus.
    EXPECT_EQ(shown->text, "卡");
    // The composition changed several times without an event; the committed character raised the
    // one there is.
    EXPECT_EQ(edits, std::vector<std::string>{"卡"});
    InputState::current().setComposition("");
}

TEST_F(WidgetTest, RichTextRunsKeepTheColourTags) {
    Color base{1, 1, 1, 0.5f};
    auto runs = ParseRichText("或者观看 <color=#008000ff>免费</color> <b><color=green>修理</color></b> <x>", base);
    // The five runs are the leading text, the first coloured word, the space between the tags, the
    // bold word, and the rest with the unknown tag.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "或者观看 ");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].text, "免费");
    // Red, green and blue come from the tag. Its full alpha leaves the base's 0.5 in force, so a
    // faded text stays faded in its coloured parts.
    EXPECT_EQ(runs[1].color, (Color{0, 128 / 255.0f, 0, 0.5f}));
    EXPECT_EQ(runs[3].text, "修理");
    EXPECT_TRUE(runs[3].bold);
    // The named green equals #008000, with 128 and not 255 for its green part.
    EXPECT_EQ(runs[3].color, runs[1].color);
    EXPECT_EQ(runs[4].text, " <x>");  // not a tag we know: shown as written
    // The closing tag stays because no <b> was opened before it; the matched colour pair is
    // removed.
    EXPECT_EQ(StripRichText("行驶距离 : <color=#22D800FF>12 KM</color></b>"), "行驶距离 : 12 KM</b>");
}

}  // namespace
