#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"

// Makes one word of a text pressable: keeps its object centred on the word, as the text is
// drawn now, and its box collider the word's size with a finger's margin. A level whose answer
// is a word of its own question puts this on a child of the question's text; the word is
// WordTerm's translation in the current language (Word when it has none), so it follows the
// question into every language, and the box follows the text when it is moved, wrapped or
// shrunk. While the text does not hold the word the collider is off.
class TextWordCollider : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> Text;
    eng::Ref<eng::BoxCollider2D> Collider;
    std::string Word;
    std::string WordTerm;

    // The word looked for in the current language.
    std::string CurrentWord() const;
    // Places the box at once; LateUpdate does it whenever the text or the word changed.
    void Refresh();

    void Start() override { Refresh(); }
    void LateUpdate() override;

    static void Describe(eng::TypeBuilder<TextWordCollider>& t) {
        t.Base<eng::Behaviour>()
            .Field("Text", &TextWordCollider::Text)
            .Field("Collider", &TextWordCollider::Collider)
            .Field("Word", &TextWordCollider::Word)
            .Field("WordTerm", &TextWordCollider::WordTerm);
    }

private:
    // What the box was placed for: the text as laid out and the word.
    std::string m_placedFor;
    std::string m_warnedFor;
};
