#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One language of a source: its name ("English") and code ("en").
struct LanguageInfo {
    std::string name;
    std::string code;
};

// A table of terms and their texts per language.
class LanguageSource {
public:
    const std::vector<LanguageInfo>& languages() const { return m_languages; }
    int LanguageIndex(std::string_view nameOrCode) const;
    int AddLanguage(const std::string& name, const std::string& code);

    // The text of a term in a language; nothing when the term or the text is missing.
    std::optional<std::string> Get(const std::string& term, int language) const;
    void Set(const std::string& term, int language, std::string text);
    bool HasTerm(const std::string& term) const { return m_terms.count(term) > 0; }
    size_t termCount() const { return m_terms.size(); }

    // Merges delimited text: a header row "Key[;Type][;Desc];<Language>[ [code]];..." then
    // one row per term. Fields may be quoted ("a;b", "" for a quote, line breaks inside).
    // Existing terms take the imported texts, new terms are added, nothing is removed.
    // `category`, when not empty, prefixes every imported term as "category/term".
    // Returns false (and changes nothing) when the text has no usable header.
    bool ImportCSV(std::string_view text, char separator, const std::string& category = {});

    static std::vector<std::vector<std::string>> ParseDelimited(std::string_view text, char separator);

private:
    std::vector<LanguageInfo> m_languages;
    std::map<std::string, std::vector<std::optional<std::string>>> m_terms;
};

} // namespace eng
