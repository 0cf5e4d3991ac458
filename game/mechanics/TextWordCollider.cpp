/*
 * Keeps a box collider fitted to one word of a TextMesh. LateUpdate builds a key from the word and
 * the text's layout settings and calls Refresh when it differs from the key last placed. Refresh
 * measures the word in the text's local space, then sets this object's position and rotation and
 * the collider's size.
 */
#include "game/mechanics/TextWordCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localize.h"

namespace {

// Around the word, as a share of its line's height: a finger is wider than a letter.
constexpr float kMargin = 0.25f;

// The \x1f between the fields keeps them from running together: "a" before "bc" must not equal
// "ab" before "c".
std::string LayoutKey(const eng::TextMesh& text, const std::string& word) {
    return word + '\x1f' + text.text() + '\x1f' + std::to_string(text.fontSize()) + '\x1f' +
           std::to_string(text.characterSize()) + '\x1f' + std::to_string(static_cast<int>(text.anchor())) + '\x1f' +
           std::to_string(static_cast<int>(text.alignment()));
}

} // namespace

std::string TextWordCollider::CurrentWord() const {
    if (!WordTerm.empty())
        if (std::string text = eng::Localize::Lookup(WordTerm); !text.empty()) return text;
    return Word;
}

void TextWordCollider::LateUpdate() {
    if (!Text || !Collider) return;
    if (LayoutKey(*Text, CurrentWord()) != m_placedFor) Refresh();
}

void TextWordCollider::Refresh() {
    if (!Text || !Collider) {
        eng::Log::Error("TextWordCollider on '", name(), "' needs its Text and its Collider");
        return;
    }
    std::string word = CurrentWord();
    // Stored before measuring, so a word that is not found is not measured again until the key
    // changes.
    m_placedFor = LayoutKey(*Text, word);
    auto box = Text->LocalBoundsOf(word);
    Collider->SetEnabled(box.has_value());
    if (!box) {
        // Once per text: the question may hold the word only after it has been translated.
        if (m_warnedFor != m_placedFor) {
            eng::Log::Warning("TextWordCollider on '", name(), "': no '", word, "' on one line of '", Text->text(), "'");
            m_warnedFor = m_placedFor;
        }
        return;
    }
    eng::Transform* text = Text->transform();
    eng::Transform* self = transform();
    self->SetPosition(text->TransformPoint({box->center().x, box->center().y, 0}));
    self->SetRotation(text->rotation());
    float margin = box->height * kMargin;
    eng::Vector3 textScale = text->lossyScale(), ownScale = self->lossyScale();
    // Converts from the text's units to this object's: text scale 2 over own scale 0.5 gives 4, so
    // a word 3 wide and 1 high gets width (3 + 0.5) * 4 = 14. An own scale near zero gives 1
    // instead of a division.
    auto ratio = [](float a, float b) { return std::fabs(b) > 1e-6f ? std::fabs(a / b) : 1.0f; };
    Collider->SetSize({(box->width + 2 * margin) * ratio(textScale.x, ownScale.x),
                       (box->height + 2 * margin) * ratio(textScale.y, ownScale.y)});
    Collider->SetOffset({0, 0});
}
