/*
 * Edits one line of UTF-8 text while the field has focus. Typing, Backspace and the setters all go
 * through set, which applies the limit, refreshes the caption and then notifies. Update feeds in
 * the frame's keyboard input, and both Submit and disabling lead to DeactivateInputField, which
 * hands out the final text.
 */
#include "engine/ui/input_field.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

LH_REGISTER_COMPONENT(InputField, t) {
    t.method("ActivateInputField", &InputField::ActivateInputField);
    t.method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The first `limit` characters (whole UTF-8 sequences).
std::string firstCharacters(const std::string& s, std::size_t limit) {
    // Counts lead bytes, so the cut falls just before the first character too many: with limit 2,
    // "aéb" (4 bytes) stops at i = 3 and keeps "aé".
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (continuation(static_cast<unsigned char>(s[i]))) continue;
        if (count++ == limit) return s.substr(0, i);
    }
    return s;
}
}  // namespace

void InputField::set(const std::string& value, bool notify) {
    std::string next = characterLimit > 0 ? firstCharacters(value, static_cast<std::size_t>(characterLimit)) : value;
    // Compared after the cut, so typing into a field that is already full changes nothing and
    // sends no event.
    if (next == text_) return;
    text_ = std::move(next);
    show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::show() {
    const std::string& composing = focused_ ? shownComposition_ : std::string();
    if (Text* t = textComponent.get()) {
        // The composition in grey where the caption takes colour tags, so it reads as not yet typed.
        if (composing.empty()) t->text = text_;
        else if (t->supportRichText) t->text = text_ + "<color=#8A93A0FF>" + composing + "</color>";
        else t->text = text_ + composing;
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && composing.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    EventSystem::current().setFocusedInputField(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before any other call, so a call back into this method, say from an onEndEdit
    // handler, returns at once.
    focused_ = false;
    shownComposition_.clear();
    show();
    EventSystem& es = EventSystem::current();
    if (es.focusedInputField() == this) es.setFocusedInputField(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_) return;
    std::string typed;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20) typed += c;  // one line: no control characters
    if (!typed.empty()) setText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: for "aé" end
    // moves from 2 to 1 and "a" is left.
    std::size_t end = text_.size() - 1;
    while (end > 0 && continuation(static_cast<unsigned char>(text_[end]))) --end;
    setText(text_.substr(0, end));
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData& e) {
    if (accepts(e)) ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!Input::inputString().empty()) TypeText(Input::inputString());
    if (Input::compositionString() != shownComposition_) {
        shownComposition_ = Input::compositionString();
        show();
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    // Return comes last, so text typed in the same frame is part of what onEndEdit gets.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
}

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("text", text_);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("onValueChanged", onValueChanged);
    v("onEndEdit", onEndEdit);
}

// Fields writes the text without refreshing the caption, so it is shown here.
void InputField::OnEnable() { show(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine
