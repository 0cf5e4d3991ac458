/*
 * Measures the reward popup's texts in the real layout. The fixture reads the whole CSV into a
 * header and a map from term to row before the test opens one popup. The test then walks the
 * labels found under it, looks up each label's term and tries every language's text in that label.
 * Texts that code fills in have no such label, so they are looked up by key and measured in a
 * second pass.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/i18n/LanguageSource.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "tests/game/skins/SkinsWorld.h"
#include "tests/support/LabelTable.h"

namespace skins_test {
namespace {

// The popup's labels against the skins texts table: every term is there, and in every
// language its text fits its label.
class SkinRewardLabelsTest : public SkinsWorld {
protected:
    SkinRewardLabelsTest() {
        eng::test::LabelTable table = eng::test::LabelTable::Load("i18n/skins.csv");
        header = std::move(table.header);
        terms = std::move(table.terms);
    }

    static void ExpectFits(eng::Text* text, const std::string& s, const std::string& what) { eng::test::ExpectFits(text, s, what); }

    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> terms;
};

TEST_F(SkinRewardLabelsTest, EveryLabelHasItsTextInEveryLanguageAndItFits) {
    EXPECT_EQ(header, (std::vector<std::string>{"Key", "English", "Chinese", "Russian"}));
    SkinReward* popup = OpenPopup(1);
    ASSERT_TRUE(popup);
    std::vector<eng::Localize*> labels = eng::test::LabelsUnder(popup->transform());
    // Pinning the count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(labels.size(), 6u) << "title, offer, two button labels, the network notice and the grant";
    for (eng::Localize* label : labels) {
        SCOPED_TRACE(label->transform()->Path() + " " + label->Term);
        auto it = terms.find(label->Term);
        ASSERT_NE(it, terms.end()) << "no such term in skins.csv";
        ASSERT_EQ(it->second.size(), header.size()) << "a text for every language";
        auto* text = label->gameObject()->GetComponent<eng::Text>();
        ASSERT_TRUE(text);
        EXPECT_GE(text->fontSize(), 26);
        EXPECT_EQ(text->text(), it->second[1]) << "the authored text is the English one";
        // Row columns line up with the header, so index 0 is the key and the languages run from 1
        // to 3.
        for (size_t lang = 1; lang < header.size(); ++lang) {
            EXPECT_FALSE(it->second[lang].empty()) << header[lang];
            ExpectFits(text, it->second[lang], header[lang]);
        }
    }
    // The congratulation and the granted vehicle's name are set by code, from the table too.
    auto* levelText = popup->LevelText.Get();
    auto* name = popup->GrantedName.Get();
    ASSERT_TRUE(levelText && name);
    ASSERT_TRUE(terms.count("Skins/LevelPassed"));
    for (size_t lang = 1; lang < header.size(); ++lang) {
        std::string passed = terms["Skins/LevelPassed"][lang];
        // This must hold before the next line, because replace throws when given npos as its
        // position.
        ASSERT_NE(passed.find("{0}"), std::string::npos) << header[lang];
        // The three characters of {0} give way to the five of 10000, so the text measured is two
        // characters longer than the template.
        ExpectFits(levelText, passed.replace(passed.find("{0}"), 3, "10000"), "a long run");
    }
    for (int id = 1; id <= 18; ++id) {
        auto it = terms.find("Skins/Name" + std::to_string(id));
        ASSERT_NE(it, terms.end()) << "no name for vehicle " << id;
        for (size_t lang = 1; lang < header.size(); ++lang) ExpectFits(name, it->second[lang], header[lang]);
    }
}

} // namespace
} // namespace skins_test
