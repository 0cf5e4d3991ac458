/*
 * Looks up the term and fills in the number: "LEVEL {0}" with 7 gives "LEVEL 7".
 */
#include "game/core/UiText.h"

#include "game/core/GamePlay.h"

std::string UiText::Format(const std::string& term, const std::string& fallback, long long number) {
    std::string text = GamePlay::GetTranslation(term);
    if (text.empty()) text = fallback;
    const std::string n = std::to_string(number);
    // The search resumes after the inserted digits, so each placeholder is replaced once.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + n.size())) text.replace(at, 3, n);
    return text;
}
