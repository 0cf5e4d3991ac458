#include "game/support/TextUtilities.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace {

// Every blank splits, so runs of blanks give empty words and the spacing survives the wrap.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        auto blank = text.find(' ');
        words.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos) return words;
        text.remove_prefix(blank + 1);
    }
}

void TrimEnd(std::string& s) {
    auto last = s.find_last_not_of(" \t\r\n\f\v");
    s.erase(last == std::string::npos ? 0 : last + 1);
}

} // namespace

void TextUtilities::WordWrap(eng::TextMesh* mesh, float maxLength) {
    if (!mesh) {
        eng::Log::Warning("TextUtilities.WordWrap: no text to wrap");
        return;
    }
    eng::Transform* t = mesh->transform();
    float rotation = t->rotation();
    t->SetRotation(0);

    const std::string original = mesh->text();
    std::string text;
    mesh->SetText(text);
    for (std::string_view word : SplitAtBlanks(original)) {
        std::string before = text;
        text.append(word).append(" ");
        mesh->SetText(text);
        if (mesh->bounds().width > maxLength) {
            text = before;
            text.append("\n").append(word).append(" ");
            mesh->SetText(text);
        }
    }
    TrimEnd(text);
    mesh->SetText(text);
    t->SetRotation(rotation);
}
