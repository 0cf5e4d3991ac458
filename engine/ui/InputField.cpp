/*
 * Edits a line of UTF-8 text at its end. Activation takes the router's single focus slot,
 * ProcessTyping applies the frame's input while the field holds it, and DeactivateInputField gives
 * it up and raises onEndEdit. Both typed and assigned text pass through Accepts, which counts code
 * points, not bytes. Changes then go through UpdateLabel, which keeps the label and placeholder in
 * step with the text.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The code point at s[i] and the length of its sequence (1 for a stray byte, read as is).
char32_t Decode(const std::string& s, size_t i, size_t& length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The high bits of the first byte give the sequence length. A stray continuation byte, or a
    // sequence cut off by the end of the string, counts as one byte, so callers always move
    // forward.
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // Each further byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    length = n;
    return cp;
}

size_t CodePoints(const std::string& s) {
    size_t count = 0;
    for (unsigned char b : s)
        if ((b & 0xC0) != 0x80) ++count;
    return count;
}

void PopCodePoint(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Base<Selectable>()
        .Property<std::string>("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Property<ContentType>("contentType", &InputField::contentType, &InputField::SetContentType)
        .Property<KeyboardType>("keyboardType", &InputField::keyboardType, &InputField::SetKeyboardType)
        .Property<int>("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Property<float>("caretBlinkRate", &InputField::caretBlinkRate, &InputField::SetCaretBlinkRate)
        .Property<Color>("caretColor", &InputField::caretColor, &InputField::SetCaretColor)
        .Field("textComponent", &InputField::m_textComponent)
        .Field("placeholder", &InputField::m_placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

InputField* InputField::focused() {
    PointerRouter* router = PointerRouter::Find();
    return router ? router->focusedField() : nullptr;
}

// The length is the number of code points already kept, before this one. Control characters are
// refused for each content type, and a limit of zero or less means no limit.
bool InputField::Accepts(char32_t c, size_t length) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (m_characterLimit > 0 && length >= static_cast<size_t>(m_characterLimit)) return false;
    switch (m_contentType) {
    case ContentType::Standard: return true;
    // Characters only ever go at the end, so a minus is first exactly when the text is empty.
    case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && length == 0);
    case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    }
    return false;
}

std::string InputField::Filtered(const std::string& text) const {
    std::string out;
    size_t length = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        char32_t c = Decode(text, i, n);
        // Refused characters do not count towards the length: an integer field turns "1-2a" into
        // "12", since the minus is no longer first.
        if (Accepts(c, length)) {
            out.append(text, i, n);
            ++length;
        }
        i += n;
    }
    return out;
}

void InputField::SetText(std::string text) {
    std::string kept = Filtered(text);
    // Compared after filtering, so text that differs only in refused characters raises no event.
    if (kept == m_text) return;
    m_text = std::move(kept);
    Changed();
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = Filtered(text);
    UpdateLabel();
}

void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = m_textComponent.Get()) label->SetText(m_text);
    // The placeholder is enabled exactly while the text is empty.
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::SetCaretShown(bool on) {
    if (Text* label = m_textComponent.Get()) label->SetCaret(on, m_caretColor);
}

void InputField::ActivateInputField() {
    // Activating the focused field again must not restart its caret or ask for the keyboard a
    // second time.
    if (!IsInteractable() || isFocused()) return;
    PointerRouter& router = PointerRouter::Get();
    // The previous field must end first, while it still holds the focus; after the slot is
    // overwritten its deactivation would return early, leaving its caret shown and its onEndEdit
    // unraised.
    if (InputField* previous = router.focusedField()) previous->DeactivateInputField();
    router.SetFocusedField(this);
    if (router.selected() != this) router.SetSelected(this);
    m_focusTime = Time::realtimeSinceStartup();
    SetCaretShown(true);
    if (ScreenKeyboard* keyboard = ScreenKeyboard::Current()) keyboard->Request(true, numeric());
}

void InputField::DeactivateInputField() {
    PointerRouter* router = PointerRouter::Find();
    if (!router || router->focusedField() != this) return;
    // Focus is cleared before the listeners run, so a listener that deactivates this field again
    // stops at the check above and onEndEdit is raised once per edit.
    router->SetFocusedField(nullptr);
    SetCaretShown(false);
    if (ScreenKeyboard* keyboard = ScreenKeyboard::Current()) keyboard->Request(false, numeric());
    onEndEdit.Invoke(m_text);
}

void InputField::ProcessTyping() {
    if (!isFocused()) return;
    // A field that stops being interactable during an edit ends it here, and this frame's typing
    // is dropped.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    bool changed = false, submit = false;
    // Counted once and then adjusted with each change, so the limit is checked without scanning
    // the text for every character.
    size_t length = CodePoints(m_text);
    for (size_t i = 0; i < typed.size() && !submit;) {
        size_t n = 1;
        char32_t c = Decode(typed, i, n);
        // A line break submits and ends the loop, so characters after it in the same frame are
        // ignored.
        if (c == '\n' || c == '\r') submit = true;
        else if (c == '\b') {
            if (!m_text.empty()) {
                PopCodePoint(m_text);
                --length;
                changed = true;
            }
        } else if (Accepts(c, length)) {
            m_text.append(typed, i, n);
            ++length;
            changed = true;
        }
        i += n;
    }
    if (Input::GetKeyDown(Key::Backspace) && !m_text.empty()) {
        PopCodePoint(m_text);
        changed = true;
    }
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter)) submit = true;
    // However many characters arrived this frame, onValueChanged is raised once, and before
    // onEndEdit, so listeners see the final value before the edit ends.
    if (changed) Changed();
    if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

// Losing the selection ends the edit; if the focus has already moved to another field, the call
// does nothing.
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Start() { UpdateLabel(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (!isFocused()) return;
    // The caret is shown for the first half of each period: a rate of 2 gives 0.5 seconds, 0.25 on
    // and 0.25 off. Time runs from activation, so the caret starts visible, and a rate of zero or
    // less keeps it on.
    float period = m_caretBlinkRate > 0 ? 1.0f / m_caretBlinkRate : 0;
    SetCaretShown(period <= 0 || std::fmod(Time::realtimeSinceStartup() - m_focusTime, period) < period * 0.5f);
}

} // namespace eng
