#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// Shows the text of Term on its object's interface text or text mesh, in the current
// language (English when the current one has none), and again whenever the localisation
// tables ask every shown text to refresh. With no text anywhere the authored text stays.
class Localize : public Behaviour {
public:
    std::string Term;

    void SetTerm(std::string term);
    // The term's text in the current language, else in English; empty when neither has one.
    static std::string Lookup(const std::string& term);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Localize>& t) {
        t.Base<Behaviour>().Field("Term", &Localize::Term).Method("SetTerm", &Localize::SetTerm);
    }

private:
    void Apply();
    int m_listener = 0;
};

} // namespace eng
