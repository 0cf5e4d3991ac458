/*
 * Checks translation tables from import to lookup: merging CSV text and folders, choosing the
 * current language, ordering right-to-left text and notifying listeners. The manager is used
 * through static calls, so the fixture gives it one empty source and an in-memory settings store,
 * and clears both afterwards. Tests fill the source and then ask the manager, which looks terms up
 * in the current language unless a call names another.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/storage/MemorySettingsStore.h"

namespace eng {
namespace {

class LocalizationTest : public ::testing::Test {
protected:
    // The store is replaced first, so that choosing a language neither reads nor writes real
    // settings. The source is added before the language is initialised.
    LocalizationTest() {
        SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
        LocalizationManager::ClearSources();
        source = std::make_shared<LanguageSource>();
        LocalizationManager::AddSource(source);
        LocalizationManager::InitCurrentLanguage("English");
    }
    // The manager's state outlives the fixture, so sources left here would still answer lookups in
    // the next test.
    ~LocalizationTest() override {
        LocalizationManager::ClearSources();
        SettingsStore::SetCurrent(nullptr);
    }
    std::shared_ptr<LanguageSource> source;
};

TEST_F(LocalizationTest, ImportMergesNewTermsUpdatesOldOnesAndKeepsTheRest) {
    ASSERT_TRUE(source->ImportCSV("Key;Type;Desc;English;Chinese [zh];Russian [ru]\n"
                                  "Level_001_Title;Text;;Find the hidden key;找到隐藏的钥匙;Найди ключ\n"
                                  "Keep;Text;;kept;留;оставь\n",
                                  ';'));
    // This table has fewer columns and names Russian without its code. It must find the existing
    // Russian column, and Chinese must keep its old text. The quoted cells hold the separator,
    // doubled quotes and a line break, which must not split a cell or a row.
    ASSERT_TRUE(source->ImportCSV("Key;English;Russian\n"
                                  "Level_001_Title;\"Find the key; it's hidden\";\"Найди \"\"ключ\"\"\"\n"
                                  "New;\"two\nlines\";\n",
                                  ';'));
    // Type and Desc are not counted as languages, and the second import adds no second Russian.
    EXPECT_EQ(source->languages().size(), 3u);
    EXPECT_EQ(LocalizationManager::GetTranslation("Level_001_Title"), "Find the key; it's hidden");
    // A language can be asked for by its code as well as by its name, as the next lookup does.
    EXPECT_EQ(LocalizationManager::GetTranslation("Level_001_Title", "ru"), "Найди \"ключ\"");
    EXPECT_EQ(LocalizationManager::GetTranslation("Level_001_Title", "Chinese"), "找到隐藏的钥匙");
    EXPECT_EQ(LocalizationManager::GetTranslation("Keep", "Russian"), "оставь");
    EXPECT_EQ(LocalizationManager::GetTranslation("New"), "two\nlines");
    EXPECT_FALSE(LocalizationManager::GetTranslation("Missing").has_value());
    EXPECT_FALSE(source->ImportCSV("no header here\n", ';'));
}

TEST_F(LocalizationTest, TheCurrentLanguageComesFromTheCommandLineThenTheStoredChoiceThenTheLocale) {
    source->ImportCSV("Key;English;Russian [ru];Chinese (Simplified) [zh-CN]\nHi;Hello;Привет;你好\n", ';');
    setenv("LANG", "ru_RU.UTF-8", 1);
    // Both variables take precedence over LANG in POSIX, so a value from the machine running the
    // test would hide the one set above.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    LocalizationManager::InitCurrentLanguage("");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hi"), "Привет");
    // The short code has to find the column marked zh-CN. The choice is also stored, which lets it
    // win over the Russian locale in the next call.
    LocalizationManager::SetCurrentLanguage("zh");
    LocalizationManager::InitCurrentLanguage("");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hi"), "你好");
    // A language passed in stands for the command line and beats the stored Chinese.
    LocalizationManager::InitCurrentLanguage("English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Hi"), "Hello");
    setenv("LANG", "C.UTF-8", 1);
    // An empty store drops the earlier choice, and the C locale names no language. What remains is
    // English, the table's first language.
    SettingsStore::SetCurrent(std::make_unique<MemorySettingsStore>());
    LocalizationManager::InitCurrentLanguage("");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, RightToLeftTextIsReorderedForDisplay) {
    source->ImportCSV("Key;Hebrew;English\nWord;שלום;hello\n", ';');
    EXPECT_TRUE(LocalizationManager::IsRight2Left("Hebrew"));
    EXPECT_FALSE(LocalizationManager::IsRight2Left("English"));
    // Visual order reverses the letters of a right-to-left word.
    EXPECT_EQ(LocalizationManager::GetTranslation("Word", "Hebrew"), "םולש");
    // Passing false skips the reordering and returns the letters as they were imported.
    EXPECT_EQ(LocalizationManager::GetTranslation("Word", "Hebrew", false), "שלום");
}

TEST_F(LocalizationTest, RefreshReachesEveryListenerUntilRemoved) {
    int calls = 0;
    // The listener holds a reference to a local variable, so it must be removed before the test
    // returns. The count of 1 also shows that adding it does not call it.
    int id = LocalizationManager::AddLocalizeListener([&] { ++calls; });
    LocalizationManager::LocalizeAll();
    LocalizationManager::RemoveLocalizeListener(id);
    LocalizationManager::LocalizeAll();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace eng

namespace eng {
namespace {

TEST_F(LocalizationTest, FolderImportMergesEveryTableInNameOrderAndSkipsBadOnes) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bt-i18n-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the import reads them.
    std::ofstream(dir / "a.csv") << "Key;English;Russian\nUI/Next;Next;Далее\nUI/Both;first;первый\n";
    std::ofstream(dir / "b.csv") << "Key;English\nUI/Both;second\n";
    std::ofstream(dir / "c.csv") << "";
    std::ofstream(dir / "notes.txt") << "Key;English\nUI/Ignored;x\n";
    // Must exist before the import, as the warning about the empty table is looked up in it.
    LogCapture log;
    // Counts a.csv and b.csv. The empty c.csv is skipped with a log entry, and notes.txt is passed
    // over although its content is a valid table. As b.csv comes after a.csv, its text for UI/Both
    // wins.
    EXPECT_EQ(LocalizationManager::ImportFolder(dir.string()), 2);
    EXPECT_EQ(LocalizationManager::GetTranslation("UI/Next", "Russian"), "Далее");
    EXPECT_EQ(LocalizationManager::GetTranslation("UI/Both"), "second");
    EXPECT_FALSE(LocalizationManager::GetTranslation("UI/Ignored"));
    EXPECT_TRUE(log.Contains("c.csv"));
    EXPECT_EQ(LocalizationManager::ImportFolder((dir / "missing").string()), 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace eng
