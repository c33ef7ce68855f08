#pragma once
// A one-line text entry. A click focuses it; while focused it takes the text typed that
// frame (Input::inputString), Backspace and Return (submit). Pressing anywhere else, or
// submitting, ends the edit and calls onEndEdit with the text. characterLimit counts
// characters, not bytes, so a Chinese name fits as many characters as a Latin one.
// textComponent shows the text; placeholder is shown while the text is empty. While the
// field is focused, the input method's composition (Input::compositionString) is shown after
// the text as it is typed (in grey where the caption takes colour tags), so a player writing
// Chinese sees the pinyin before choosing.
#include <string>

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    InputField() : onValueChanged(this, "onValueChanged"), onEndEdit(this, "onEndEdit") {}

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    EventOf<std::string> onValueChanged;
    EventOf<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& value) { set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { set(value, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit; onEndEdit runs when the field was focused.
    void DeactivateInputField();

    // Editing the focused field; also what the keyboard input does.
    void TypeText(const std::string& utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(PointerEventData& e) override;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void set(const std::string& value, bool notify);
    void show();

    std::string text_;
    std::string shownComposition_;
    bool focused_ = false;
};

}  // namespace engine
