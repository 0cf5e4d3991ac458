#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/i18n/LanguageSource.h"

namespace eng {

// The localisation tables of the running game: registered sources, the current language
// and term lookups. The current language is the one named on the command line, else the
// player's stored choice, else the system locale's, else English.
class LocalizationManager {
public:
    static const std::vector<std::shared_ptr<LanguageSource>>& Sources();
    static void AddSource(std::shared_ptr<LanguageSource> source);
    static void ClearSources();
    // Merges every .csv file of a folder (";" separated, in file-name order) into the first
    // source, made when there is none. A file that cannot be imported is logged and skipped.
    // Returns the number of files imported.
    static int ImportFolder(const std::string& dir);

    // A language name ("Russian") or code ("ru").
    static const std::string& CurrentLanguage();
    // Sets the language and stores it as the player's choice.
    static void SetCurrentLanguage(const std::string& language);
    static void InitCurrentLanguage(const std::string& commandLine);
    // The locale's language code from LC_ALL, LC_MESSAGES or LANG ("ru_RU.UTF-8" -> "ru").
    static std::string LocaleLanguage();

    // The text of a term in a language (the current one when empty), prepared for display
    // when the language is written right to left. Nothing when no source has a text.
    static std::optional<std::string> GetTranslation(const std::string& term, const std::string& language = {},
                                                     bool fixForRTL = true);
    static bool IsRight2Left(const std::string& language);
    // Reorders right-to-left text into the order it is drawn in.
    static std::string ApplyRTLfix(const std::string& text);

    // Screens and texts that show localised text refresh themselves through these.
    static int AddLocalizeListener(std::function<void()> fn);
    static void RemoveLocalizeListener(int id);
    static void LocalizeAll();
};

} // namespace eng
