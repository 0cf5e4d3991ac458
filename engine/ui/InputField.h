#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

// A one-line text entry. A tap on it (press and release over it) focuses it; while it is
// focused, the text typed in each frame is added at the end, Backspace removes the last
// character, and Return (or a line break in the typed text) ends editing, as does a press
// anywhere outside it or the field being disabled. Typing is read at the input hook, after
// the frame's presses were routed and before any Update.
//
// The field shows its text in textComponent, with a blinking caret while focused, and
// enables placeholder only while the text is empty. onValueChanged is raised with the new
// text after every change (typing or SetText); onEndEdit with the text when editing ends.
//
// While a field is focused it owns the frame's typing: IsTyping() tells key handlers
// elsewhere (the volume keys on a desktop) to leave typed keys alone.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,       // any printable character
        IntegerNumber,  // digits, and a minus sign as the first character
        Alphanumeric,   // ASCII letters and digits
    };
    enum class KeyboardType { Default, NumberPad };

    static void Describe(TypeBuilder<InputField>& t);

    // The focused field of the running engine, or null.
    static InputField* focused();
    static bool IsTyping() { return focused() != nullptr; }

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return m_text; }
    // Keeps what the content type and the limit allow, then raises onValueChanged if the
    // text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType t) { m_contentType = t; }
    KeyboardType keyboardType() const { return m_keyboardType; }
    void SetKeyboardType(KeyboardType t) { m_keyboardType = t; }
    // Most characters kept; 0 for no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit < 0 ? 0 : limit; }
    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return m_caretBlinkRate; }
    void SetCaretBlinkRate(float rate) { m_caretBlinkRate = rate; }
    Color caretColor() const { return m_caretColor; }
    void SetCaretColor(Color c) { m_caretColor = c; }
    Text* textComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused() == this; }
    bool numeric() const { return m_contentType == ContentType::IntegerNumber || m_keyboardType == KeyboardType::NumberPad; }
    void ActivateInputField();
    void DeactivateInputField();

    // Called by the press router once a frame while this field is focused.
    void ProcessTyping();

    void OnPointerClick(const PointerEventData& e) override;
    void OnDeselect() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Accepts(char32_t c, size_t length) const;
    std::string Filtered(const std::string& text) const;
    void Changed();
    void UpdateLabel();
    void SetCaretShown(bool on);

    std::string m_text;
    ContentType m_contentType = ContentType::Standard;
    KeyboardType m_keyboardType = KeyboardType::Default;
    int m_characterLimit = 0;
    float m_caretBlinkRate = 0.85f;
    Color m_caretColor{0.196f, 0.196f, 0.196f, 1};
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    float m_focusTime = 0;
};

} // namespace eng
