/*
 * SetTerm, OnEnable and the refresh listener all lead to Apply, which looks the term up and writes
 * to a component on the same object.
 */
#include "engine/ui/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

std::string Localize::Lookup(const std::string& term) {
    // A translation of only whitespace counts as missing, so " " falls through to English.
    if (auto text = LocalizationManager::GetTranslation(term); text && !Blank(*text)) return *text;
    return LocalizationManager::GetTranslation(term, "English").value_or("");
}

void Localize::SetTerm(std::string term) {
    Term = std::move(term);
    Apply();
}

void Localize::OnEnable() {
    Apply();
    // The callback captures this, so OnDisable has to remove it by the id kept here.
    m_listener = LocalizationManager::AddLocalizeListener([this] { Apply(); });
}

void Localize::OnDisable() {
    LocalizationManager::RemoveLocalizeListener(m_listener);
    m_listener = 0;
}

void Localize::Apply() {
    if (Term.empty()) return;
    std::string text = Lookup(Term);
    if (text.empty()) return;
    // Text wins when the object has both.
    if (auto* label = gameObject()->GetComponent<Text>()) label->SetText(text);
    else if (auto* mesh = gameObject()->GetComponent<TextMesh>()) mesh->SetText(text);
}

} // namespace eng
