/*
 * Holds texts in one row per term, where slot i of a row belongs to language i of the language
 * list. Text comes in through Set or through ImportCSV, which splits its input with
 * ParseDelimited, turns the header cells into language indices and then fills the rows by those
 * indices. Rows are widened whenever a language is added, so an index handed out earlier stays
 * valid.
 */
#include "engine/i18n/LanguageSource.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

std::string Trim(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "Russian [ru]" -> {"Russian", "ru"}; a known name without a code gets its usual one.
LanguageInfo ParseLanguageHeader(const std::string& header) {
    std::string h = Trim(header);
    LanguageInfo info{h, ""};
    size_t open = h.rfind('['), close = h.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        info.name = Trim(h.substr(0, open));
        info.code = Trim(h.substr(open + 1, close - open - 1));
    }
    if (info.code.empty()) {
        static const std::pair<const char*, const char*> known[] = {
            {"english", "en"}, {"chinese", "zh"}, {"chinese (simplified)", "zh-CN"}, {"russian", "ru"},
            {"arabic", "ar"},  {"hebrew", "he"},  {"persian", "fa"},                 {"french", "fr"},
            {"german", "de"},  {"spanish", "es"}, {"japanese", "ja"},                {"korean", "ko"}};
        // A name outside this table leaves the code empty, and LanguageIndex then matches that
        // language by name only.
        for (auto& [n, c] : known)
            if (Lower(info.name) == n) info.code = c;
    }
    return info;
}

} // namespace

int LanguageSource::LanguageIndex(std::string_view nameOrCode) const {
    std::string key = Lower(std::string(nameOrCode));
    for (size_t i = 0; i < m_languages.size(); ++i)
        if (Lower(m_languages[i].name) == key || (!m_languages[i].code.empty() && Lower(m_languages[i].code) == key))
            return static_cast<int>(i);
    return -1;
}

int LanguageSource::AddLanguage(const std::string& name, const std::string& code) {
    // The name is compared with both names and codes, ignoring case, so a header "en" lands on an
    // existing "English" with code "en". An existing entry keeps its own code.
    int i = LanguageIndex(name);
    if (i >= 0) return i;
    m_languages.push_back({name, code});
    // The new slots hold no value, so Get reports the term as missing in this language until a
    // text is set.
    for (auto& [term, texts] : m_terms) texts.resize(m_languages.size());
    return static_cast<int>(m_languages.size()) - 1;
}

std::optional<std::string> LanguageSource::Get(const std::string& term, int language) const {
    auto it = m_terms.find(term);
    if (it == m_terms.end() || language < 0 || language >= static_cast<int>(it->second.size())) return std::nullopt;
    return it->second[language];
}

void LanguageSource::Set(const std::string& term, int language, std::string text) {
    // The term comes into being here even when the language index turns out to be out of range and
    // no text is stored.
    auto& texts = m_terms[term];
    texts.resize(m_languages.size());
    if (language >= 0 && language < static_cast<int>(texts.size())) texts[language] = std::move(text);
}

std::vector<std::vector<std::string>> LanguageSource::ParseDelimited(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // `any` tells a blank line from a row of empty fields: with ';' as separator, "a;" gives {"a",
    // ""} and ";" gives two empty fields, while an empty line gives no row.
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only while the field is still empty; in 5" pipe it is an
        // ordinary character.
        if (c == '"' && field.empty()) {
            quoted = true;
            any = true;
        } else if (c == separator) {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            // A moved-from string or vector has an unspecified value, so both are cleared before
            // they are used again.
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row may end without a line break.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool LanguageSource::ImportCSV(std::string_view text, char separator, const std::string& category) {
    // A UTF-8 byte-order mark would otherwise become part of the first header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto rows = ParseDelimited(text, separator);
    if (rows.empty() || rows[0].empty() || Lower(Trim(rows[0][0])) != "key") return false;
    const auto& header = rows[0];
    // -1 marks a column whose cells are skipped: the key itself, type, description and blank
    // headers.
    std::vector<int> columnLanguage(header.size(), -1);
    for (size_t c = 1; c < header.size(); ++c) {
        std::string h = Lower(Trim(header[c]));
        if (h == "type" || h == "desc" || h.empty()) continue;
        LanguageInfo info = ParseLanguageHeader(header[c]);
        columnLanguage[c] = AddLanguage(info.name, info.code);
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        std::string term = Trim(row[0]);
        if (term.empty()) continue;
        if (!category.empty()) term = category + "/" + term;
        auto& texts = m_terms[term];
        // All header languages were added above, so after this resize every index in
        // columnLanguage fits the row.
        texts.resize(m_languages.size());
        // A row shorter than the header leaves the texts of the absent columns as they were, while
        // an empty cell that is present stores an empty string. When a term occurs twice, the
        // later row wins.
        for (size_t c = 1; c < row.size() && c < columnLanguage.size(); ++c)
            if (columnLanguage[c] >= 0) texts[columnLanguage[c]] = row[c];
    }
    return true;
}

} // namespace eng
