/*
 * Keeps the list of language sources, the current language and the change listeners in one
 * process-wide state, and answers translation requests from it. ImportFolder fills the first
 * source; InitCurrentLanguage picks the starting language, and SetCurrentLanguage switches it,
 * stores the choice and calls the listeners. GetTranslation walks the sources through FindLanguage
 * and, on request, reorders right-to-left text for display. Nothing here takes a lock, so callers
 * on several threads have to synchronise themselves.
 */
#include "engine/i18n/LocalizationManager.h"

#include <fribidi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/storage/SettingsStore.h"

namespace eng {
namespace {

const char* const kStoredLanguageKey = "Language";

struct State {
    std::vector<std::shared_ptr<LanguageSource>> sources;
    std::string current = "English";
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};

// Built on the first call, so code that runs during static initialisation can already use it.
State& S() {
    static State s;
    return s;
}

// "zh-CN" also finds a language listed as "zh".
int FindLanguage(const LanguageSource& source, const std::string& language) {
    int i = source.LanguageIndex(language);
    if (i < 0) {
        // The full name was not found, so the region is cut off: "zh-CN" and "zh_CN" both retry as
        // "zh".
        size_t dash = language.find_first_of("-_");
        if (dash != std::string::npos) i = source.LanguageIndex(language.substr(0, dash));
    }
    if (i < 0) {
        // And a language asked for by its short code finds "zh-CN".
        for (size_t k = 0; k < source.languages().size() && i < 0; ++k) {
            const std::string& code = source.languages()[k].code;
            // The length test makes the read at code[language.size()] valid, and the separator
            // test keeps "zh" from matching a longer code that merely starts with the same
            // letters. Unlike LanguageIndex, this comparison is case-sensitive.
            if (code.size() > language.size() && code.compare(0, language.size(), language) == 0 &&
                (code[language.size()] == '-' || code[language.size()] == '_'))
                i = static_cast<int>(k);
        }
    }
    return i;
}

} // namespace

const std::vector<std::shared_ptr<LanguageSource>>& LocalizationManager::Sources() { return S().sources; }
void LocalizationManager::AddSource(std::shared_ptr<LanguageSource> source) { S().sources.push_back(std::move(source)); }
void LocalizationManager::ClearSources() { S().sources.clear(); }

int LocalizationManager::ImportFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    if (ec) {
        Log::Warning("No texts read from ", dir, ": ", ec.message());
        return 0;
    }
    // Directory order is unspecified. Sorting fixes which file wins when two define the same term:
    // the later path overwrites the earlier one.
    std::sort(files.begin(), files.end());
    if (S().sources.empty()) AddSource(std::make_shared<LanguageSource>());
    int imported = 0;
    for (const auto& file : files) {
        std::string error;
        std::optional<std::string> text = ReadTextFile(file.string(), 16 << 20, error);
        if (!text) Log::Warning("Texts not imported from ", file.string(), ": ", error);
        else if (S().sources.front()->ImportCSV(*text, ';')) ++imported;
        else Log::Warning("Texts not imported from ", file.string(), ": no usable header");
    }
    return imported;
}
const std::string& LocalizationManager::CurrentLanguage() { return S().current; }

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    if (language.empty() || language == S().current) return;
    S().current = language;
    // The new language is already current at this point, so listeners that ask for translations
    // get the new texts.
    SettingsStore::Current().SetString(kStoredLanguageKey, language);
    LocalizeAll();
}

std::string LocalizationManager::LocaleLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        // "de_DE.UTF-8" is cut to "de"; without any of these characters the whole value is kept. A
        // result that is not two or three characters long sends the loop on to the next variable.
        size_t end = s.find_first_of("_.@");
        std::string code = s.substr(0, end);
        for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (code.size() >= 2 && code.size() <= 3) return code;
    }
    return {};
}

void LocalizationManager::InitCurrentLanguage(const std::string& commandLine) {
    // The order is command line, stored setting, system locale, then English. The result is
    // neither stored nor announced to listeners, so a command-line choice does not replace the
    // saved one.
    std::string chosen = commandLine;
    if (chosen.empty()) chosen = SettingsStore::Current().GetString(kStoredLanguageKey, "");
    if (chosen.empty()) chosen = LocaleLanguage();
    if (chosen.empty()) chosen = "English";
    S().current = chosen;
    Log::Info("Language: ", chosen);
}

bool LocalizationManager::IsRight2Left(const std::string& language) {
    std::string l = language;
    for (auto& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* rtl : {"ar", "arabic", "he", "hebrew", "fa", "persian", "ur", "urdu", "yi"})
        if (l == rtl || l.rfind(std::string(rtl) + "-", 0) == 0) return true;
    for (auto& src : S().sources) {
        int i = FindLanguage(*src, language);
        if (i >= 0) {
            const std::string& code = src->languages()[i].code;
            // Catches languages known by a name outside the list above: "Farsi" listed with code
            // "fa" is looked up again as "fa". Asking again with an unchanged string would recurse
            // on the same question.
            if (!code.empty() && code != language && IsRight2Left(code)) return true;
        }
    }
    return false;
}

std::string LocalizationManager::ApplyRTLfix(const std::string& text) {
    if (text.empty()) return text;
    // Every code point takes at least one byte in UTF-8, so the byte count is enough room for the
    // decoded text.
    std::vector<FriBidiChar> logical(text.size() + 1), visual(text.size() + 1);
    FriBidiStrIndex len = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.c_str(), static_cast<FriBidiStrIndex>(text.size()),
                                                     logical.data());
    FriBidiParType dir = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(logical.data(), len, &dir, visual.data(), nullptr, nullptr, nullptr)) return text;
    // A code point needs at most four bytes in UTF-8; the extra byte is for the terminator. The
    // string is cut to the written length afterwards.
    std::string out(static_cast<size_t>(len) * 4 + 1, '\0');
    FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), len, out.data());
    out.resize(static_cast<size_t>(bytes));
    return out;
}

std::optional<std::string> LocalizationManager::GetTranslation(const std::string& term, const std::string& language, bool fixForRTL) {
    const std::string& lang = language.empty() ? S().current : language;
    for (auto& src : S().sources) {
        int i = FindLanguage(*src, lang);
        if (i < 0) continue;
        // A source that has the language but no text for the term does not end the search; the
        // next source is asked, so earlier sources take precedence.
        if (auto text = src->Get(term, i)) {
            if (fixForRTL && IsRight2Left(lang)) return ApplyRTLfix(*text);
            return text;
        }
    }
    return std::nullopt;
}

int LocalizationManager::AddLocalizeListener(std::function<void()> fn) {
    // Ids start at 1 and rise, and the map is ordered by id, so listeners run in the order they
    // were added.
    int id = S().nextListener++;
    S().listeners[id] = std::move(fn);
    return id;
}

void LocalizationManager::RemoveLocalizeListener(int id) { S().listeners.erase(id); }

void LocalizationManager::LocalizeAll() {
    // The loop runs over a copy, so a listener may add or remove listeners without invalidating
    // the iteration. One removed during the pass is still called in it, and one added waits for
    // the next pass.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners) fn();
}

} // namespace eng
