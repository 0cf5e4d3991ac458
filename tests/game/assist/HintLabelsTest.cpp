/*
 * Measures hint texts in the boxes of the real prefabs, for each language of the tables. Prefabs
 * are placed under a shared canvas, and their labels are then looked up by term and fitted one
 * language at a time. The hint texts of the levels take a separate path: they are read from the
 * game's own table and set straight into the three tip boxes of the hint screen. In both tables
 * the first column is the key, so the language loops start at 1.
 */
#include <map>
#include <set>

#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "tests/game/assist/AssistWorld.h"
#include "tests/support/LabelTable.h"

namespace assist_test {
namespace {

// The labels of the hint button and screen against the hint texts table: every term is
// there, and in every language its text fits its label.
class HintLabelsTest : public AssistWorld {
protected:
    HintLabelsTest() {
        eng::test::LabelTable table = eng::test::LabelTable::Load("i18n/hints.csv");
        header = std::move(table.header);
        terms = std::move(table.terms);
    }

    eng::GameObject* Place(const char* prefab) {
        // The canvas is made by the first call and shared by later ones. Its layout runs before a
        // prefab is placed, so rectangles that depend on the parent have a size to work from.
        if (!canvas) {
            canvas = Make("Canvas");
            canvas->AddComponent<eng::RectTransform>();
            canvas->AddComponent<eng::Canvas>()->UpdateLayout();
        }
        return eng::Instantiate(*eng::Resources::LoadPrefab(prefab), canvas->transform());
    }

    // A failed ASSERT returns from this method only and leaves the remaining labels unchecked,
    // while a failed EXPECT goes on to the next language.
    void CheckLabels(eng::GameObject* root) {
        std::vector<eng::Localize*> labels = eng::test::LabelsUnder(root->transform());
        ASSERT_FALSE(labels.empty());
        for (eng::Localize* label : labels) {
            SCOPED_TRACE(label->transform()->Path() + " " + label->Term);
            auto it = terms.find(label->Term);
            ASSERT_NE(it, terms.end()) << "no such term in hints.csv";
            // Also guards the loop below, which indexes the texts by the positions of the header.
            ASSERT_EQ(it->second.size(), header.size()) << "a text for every language";
            auto* text = label->gameObject()->GetComponent<eng::Text>();
            ASSERT_TRUE(text);
            EXPECT_GE(text->fontSize(), 26);
            for (size_t lang = 1; lang < header.size(); ++lang) {
                EXPECT_FALSE(it->second[lang].empty()) << header[lang];
                eng::test::ExpectFits(text, it->second[lang], header[lang]);
            }
        }
    }

    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> terms;
    eng::GameObject* canvas = nullptr;
};

TEST_F(HintLabelsTest, TheHintScreensLabelsFitInEveryLanguage) {
    eng::GameObject* screen = Place("prefabs/screens/HintScreen");
    // Every panel and button at once, so that hidden ones are measured too.
    auto showAll = [](auto& self, eng::Transform* t) -> void {
        t->gameObject()->SetActive(true);
        for (eng::Transform* c : t->children()) self(self, c);
    };
    // A lambda cannot name itself, so it is passed in as its own first argument to walk the
    // children.
    showAll(showAll, screen->transform());
    CheckLabels(screen);
}

TEST_F(HintLabelsTest, TheHintButtonsBubbleFitsInEveryLanguage) {
    eng::GameObject* button = Place("prefabs/ui/HintButton");
    button->transform()->Find("NoAdBubble")->gameObject()->SetActive(true);
    CheckLabels(button);
}

TEST_F(HintLabelsTest, EveryLevelsHintTextsFitTheirBoxesInEveryLanguage) {
    auto csv = eng::Resources::LoadText("Table/LevelTexts", {".csv"});
    ASSERT_TRUE(csv) << "the game's level texts";
    auto rows = eng::LanguageSource::ParseDelimited(*csv, ';');
    ASSERT_FALSE(rows.empty());
    HintScreen* screen = Place("prefabs/screens/HintScreen")->GetComponent<HintScreen>();
    // Puts the text into the real label and measures the wrapped result. The height is tested
    // first, then each line, since a single long word can be too wide although the height fits.
    // Half a unit is allowed for rounding: in a box 400 wide, a line of 400.5 passes and one of
    // 401 does not.
    auto fits = [](eng::Text* box, const std::string& s) {
        box->SetText(s);
        eng::Rect r = box->rectTransform()->rect();
        if (box->preferredHeight() > r.height) return false;
        for (const auto& line : box->layout().lines())
            if (line.width > r.width + 0.5f) return false;
        return true;
    };
    int checked = 0;
    for (const auto& row : rows) {
        if (row.empty()) continue;
        const std::string& key = row[0];
        bool first = key.ends_with("_HintTip1"), second = key.ends_with("_HintTip2");
        if (!first && !second) continue;
        // Bounded by the row and by the header, because a row may be shorter than the header and
        // must not be read past its end.
        for (size_t lang = 1; lang < row.size() && lang < rows[0].size(); ++lang) {
            if (row[lang].empty()) continue;
            ++checked;
            // A first hint may be shown in either panel, depending on the level's hint count, so
            // it must fit both Tip0 and Tip1. A second hint only appears in Tip2.
            if (first) {
                EXPECT_TRUE(fits(screen->Tip0.Get(), row[lang])) << key << " " << rows[0][lang] << ": " << row[lang];
                EXPECT_TRUE(fits(screen->Tip1.Get(), row[lang])) << key << " " << rows[0][lang] << ": " << row[lang];
            } else {
                EXPECT_TRUE(fits(screen->Tip2.Get(), row[lang])) << key << " " << rows[0][lang] << ": " << row[lang];
            }
        }
    }
    // Without this the test would pass when no key matched and nothing was measured.
    EXPECT_GT(checked, 0) << "the table has hint texts";
}

} // namespace
} // namespace assist_test
