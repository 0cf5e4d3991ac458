#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"

namespace eng::test {

// A translation table of the assets ("Key;English;..."), for the tests that check labels
// against it: header is its first row, terms its rows by key.
struct LabelTable {
    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> terms;

    // A missing or empty table fails the test that reads it.
    static LabelTable Load(const std::string& path) {
        LabelTable table;
        auto csv = Resources::LoadText(path, {".csv"});
        EXPECT_TRUE(csv) << "assets/" << path;
        if (!csv) return table;
        auto rows = LanguageSource::ParseDelimited(*csv, ';');
        EXPECT_FALSE(rows.empty());
        if (rows.empty()) return table;
        table.header = rows[0];
        for (size_t i = 1; i < rows.size(); ++i)
            if (!rows[i].empty() && !rows[i][0].empty()) table.terms[rows[i][0]] = rows[i];
        return table;
    }
};

// Every Localize label at or below t, in tree order.
inline std::vector<Localize*> LabelsUnder(Transform* t) {
    std::vector<Localize*> labels;
    if (auto* l = t->gameObject()->GetComponent<Localize>()) labels.push_back(l);
    for (Transform* c : t->children())
        for (Localize* l : LabelsUnder(c)) labels.push_back(l);
    return labels;
}

// Sets s on the text and expects it to fit the text's box, in height and in every line's width.
inline void ExpectFits(Text* text, const std::string& s, const std::string& what) {
    Rect box = text->rectTransform()->rect();
    text->SetText(s);
    EXPECT_LE(text->preferredHeight(), box.height) << what << ": " << s;
    for (const auto& line : text->layout().lines()) EXPECT_LE(line.width, box.width + 0.5f) << what << ": " << s;
}

} // namespace eng::test
