#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/i18n/LanguageSource.h"

// The shipped level table and level texts, checked together: the game picks row
// (level - 1) mod 110 and looks its texts up by the row's LevelID, so a gap, a wrong id or
// a missing text shows up only when somebody plays that level.
namespace {

namespace fs = std::filesystem;

constexpr int kLevelCount = 110;
const char* const kLanguages[] = {"English", "Chinese", "Russian"};

fs::path AssetsDir() {
    if (const char* env = std::getenv("BT_ASSETS"); env && *env) return env;
    return BT_ASSETS_DIR;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TextKey(int levelId, const char* what) {
    char key[64];
    std::snprintf(key, sizeof key, "Level_%03d_%s", levelId, what);
    return key;
}

class LevelTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::path dir = AssetsDir();
        std::string table = ReadFile(dir / "Table/LevelTable_LevelDatas_a.json");
        auto json = nlohmann::json::parse(table, nullptr, false, true);
        if (json.is_object() && json.contains("LevelDatas") && json["LevelDatas"].is_array()) s_rows = json["LevelDatas"];
        s_csv = ReadFile(dir / "Table/LevelTexts.csv");
        s_imported = s_texts.ImportCSV(s_csv, ';');
    }

    static bool HasText(const std::string& key, const char* language) {
        auto text = s_texts.Get(key, s_texts.LanguageIndex(language));
        return text && text->find_first_not_of(" \t\r\n") != std::string::npos;
    }

    static bool Authored(const nlohmann::json& row) {
        return fs::is_regular_file(AssetsDir() / (row.value("Folder", "") + "/" + row.value("Name", "") + ".json"));
    }

    static inline nlohmann::json s_rows = nlohmann::json::array();
    static inline std::string s_csv;
    static inline eng::LanguageSource s_texts;
    static inline bool s_imported = false;
};

TEST_F(LevelTableTest, HoldsOneRowPerLevelInPlayOrder) {
    EXPECT_EQ(s_rows.size(), static_cast<size_t>(kLevelCount)) << "the table is missing, unreadable or has the wrong length";
    for (int i = 0; i < static_cast<int>(s_rows.size()); ++i) {
        const auto& row = s_rows[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(row.value("LevelID", 0), i + 1);
        int hints = row.value("HintCount", 0);
        EXPECT_TRUE(hints == 1 || hints == 2) << "HintCount " << hints;
        EXPECT_FALSE(row.value("Folder", "").empty());
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "L%03d_", i + 1);
        EXPECT_TRUE(row.value("Name", "").starts_with(prefix)) << row.value("Name", "");
    }
}

TEST_F(LevelTableTest, TextsAreWellFormedWithUniqueKeys) {
    ASSERT_TRUE(s_imported) << "the level texts are missing or have no header";
    auto records = eng::LanguageSource::ParseDelimited(s_csv, ';');
    ASSERT_FALSE(records.empty());
    const std::vector<std::string> header = {"Key", "English", "Chinese", "Russian"};
    EXPECT_EQ(records[0], header);
    std::set<std::string> keys;
    for (size_t r = 1; r < records.size(); ++r) {
        const auto& record = records[r];
        EXPECT_EQ(record.size(), header.size()) << "record " << r + 1 << " (" << record[0] << ")";
        EXPECT_TRUE(keys.insert(record[0]).second) << "duplicate key " << record[0];
    }
}

TEST_F(LevelTableTest, EveryRowHasItsTitleAndAuthoredRowsHaveEveryTextInEveryLanguage) {
    ASSERT_TRUE(s_imported);
    int authored = 0;
    for (const auto& row : s_rows) {
        int id = row.value("LevelID", 0);
        EXPECT_TRUE(HasText(TextKey(id, "Title"), "English")) << TextKey(id, "Title");
        if (!Authored(row)) continue;
        ++authored;
        std::vector<const char*> wanted = {"Title", "HintTip1", "PassText"};
        if (row.value("HintCount", 0) == 2) wanted.push_back("HintTip2");
        for (const char* what : wanted)
            for (const char* language : kLanguages)
                EXPECT_TRUE(HasText(TextKey(id, what), language)) << TextKey(id, what) << " in " << language;
    }
    EXPECT_GT(authored, 0) << "no row names an existing level prefab";
}

TEST_F(LevelTableTest, EveryLevelFolderHasARowThatNamesItsPrefab) {
    std::set<std::string> named;
    for (const auto& row : s_rows) named.insert(row.value("Folder", "") + "/" + row.value("Name", ""));
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(AssetsDir() / "levels")) {
        if (!entry.is_directory()) continue;
        ++folders;
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(fs::is_regular_file(entry.path() / (name + ".json"))) << name << " has no prefab " << name << ".json";
        EXPECT_TRUE(named.count("levels/" + name + "/" + name)) << name << " is in no row";
    }
    EXPECT_GT(folders, 0);
}

TEST_F(LevelTableTest, LevelTextsThatPrefabsNameExistInEveryLanguage) {
    // A level's own words (an option's label, the answer a level looks for) are translation
    // terms named in its prefab; a term missing in one language shows the English text there.
    ASSERT_TRUE(s_imported);
    int named = 0;
    for (const auto& row : s_rows) {
        if (!Authored(row)) continue;
        std::string prefab = ReadFile(AssetsDir() / (row.value("Folder", "") + "/" + row.value("Name", "") + ".json"));
        // Every string shaped like a level text's key, Level_NNN_What ("Term", "WordTerm",
        // "AnwserTerm" values); script names such as Level_FindTarget have no number.
        for (size_t at = prefab.find("\"Level_"); at != std::string::npos; at = prefab.find("\"Level_", at + 1)) {
            size_t end = prefab.find('"', at + 1);
            if (end == std::string::npos) break;
            std::string key = prefab.substr(at + 1, end - at - 1);
            bool numbered = key.size() > 11 && std::isdigit(static_cast<unsigned char>(key[6])) &&
                            std::isdigit(static_cast<unsigned char>(key[7])) && std::isdigit(static_cast<unsigned char>(key[8])) && key[9] == '_';
            if (!numbered) continue;
            ++named;
            for (const char* language : kLanguages)
                EXPECT_TRUE(HasText(key, language)) << row.value("Name", "") << " names " << key << ", which has no " << language << " text";
        }
    }
    EXPECT_GT(named, 0);
}

TEST_F(LevelTableTest, TypedNumberAnswersAreNumbersInEveryLanguage) {
    // A level that counts the letters of a word answers with a different number per language
    // ("TargetTerm"); a text there that is not a plain number would leave the level unwinnable
    // in that language (it keeps the authored number, which counts another language's word).
    ASSERT_TRUE(s_imported);
    int named = 0;
    for (const auto& row : s_rows) {
        if (!Authored(row)) continue;
        std::string name = row.value("Name", "");
        auto prefab = nlohmann::json::parse(ReadFile(AssetsDir() / (row.value("Folder", "") + "/" + name + ".json")), nullptr, false, true);
        if (!prefab.is_object() || !prefab.contains("components")) continue;
        for (const auto& component : prefab["components"]) {
            std::string term = component.value("TargetTerm", "");
            if (term.empty()) continue;
            ++named;
            for (const char* language : kLanguages) {
                std::string text = s_texts.Get(term, s_texts.LanguageIndex(language)).value_or("");
                bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && (text == "0" || text[0] != '0');
                EXPECT_TRUE(number) << name << ": " << term << " in " << language << " is '" << text << "', not a number";
            }
        }
    }
    EXPECT_GT(named, 0);
}

TEST_F(LevelTableTest, RowsCarryNoTextsOfTheirOwn) {
    // The level texts live in the translation table only; a text left in a row would be a
    // second copy that nobody reads.
    for (const auto& row : s_rows)
        for (const char* field : {"Title", "TitleZh", "TitleRu", "HintTip1", "HintTip2", "PassText"})
            EXPECT_FALSE(row.contains(field)) << "row " << row.value("LevelID", 0) << " has " << field;
}

} // namespace
