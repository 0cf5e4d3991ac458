/*
 * Checks lower-casing of UTF-8 text when the language decides the result, comparing whole output
 * strings byte for byte. A broad table covers the plain mappings, and separate tests cover the
 * Turkic, Greek and Lithuanian rules and broken bytes. Languages are given both as names and as
 * codes, and both forms must select the same rules.
 */
#include "game/mechanics/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCaseTest, LowerCasesEachScriptByItsLanguage) {
    struct Row {
        const char* text;
        const char* language;
        const char* lower;
    };
    // Text without case, such as digits, Chinese or an emoji, must come back unchanged. Outside
    // the Turkic languages İ becomes two code points, i and U+0307, so the output can be longer
    // than the input.
    const Row rows[] = {
        {"PiAnO", "English", "piano"},
        {"ÀÉÎÕÜ ÇÑ ÆØÞ", "fr", "àéîõü çñ æøþ"},
        {"ŁÓDŹ ŻÓŁW ČŠŽ ŐŰ", "Polish", "łódź żółw čšž őű"},
        {"ПИАНИНО Ёлка ЪЫЬ", "Russian", "пианино ёлка ъыь"},
        {"ЇЖАК Ґанок ЄІ", "uk", "їжак ґанок єі"},
        {"ЂЉЊЋЏ Ѕ", "sr", "ђљњћџ ѕ"},
        {"ӘҒҚҢӨҰҮҺ", "kk", "әғқңөұүһ"},
        {"ՀԱՅԱՍՏԱՆ", "hy", "հայաստան"},
        {"ႠႡ ᲠᲣᲡ", "ka", "ⴀⴁ რუს"},
        {"ᏣᎳᎩ", "chr", "ꮳꮃꭹ"},
        {"ĂÂÎȘȚ", "ro", "ăâîșț"},
        {"ẠẢẤẦẨẪẬ Ơ Ư Đ", "vi", "ạảấầẩẫậ ơ ư đ"},
        {"ƏLİFBA", "English", "əli\u0307fba"},
        {"ΑΒΓΔ Ω ΆΈΉΊΌΎΏ", "el", "αβγδ ω άέήίόύώ"},
        {"钢琴 ピアノ 123 🎹", "Chinese", "钢琴 ピアノ 123 🎹"},
        {"ＰＩＡＮＯ", "ja", "ｐｉａｎｏ"},
    };
    for (const Row& r : rows) EXPECT_EQ(TextCase::ToLower(r.text, r.language), r.lower) << r.text << " in " << r.language;
}

TEST(TextCaseTest, TurkishAndAzerbaijaniKeepDottedAndDotlessIApart) {
    for (const char* language : {"Turkish", "tr", "tr-TR", "az", "Azerbaijani"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(TextCase::ToLower("IŞIK İZMİR", language), "ışık izmir");
        EXPECT_EQ(TextCase::ToLower("I\u0307", language), "i") << "I with a combining dot is the dotted i";
    }
    EXPECT_EQ(TextCase::ToLower("IŞIK İZMİR", "English"), "işik i\u0307zmi\u0307r");
}

TEST(TextCaseTest, ACapitalSigmaEndingAWordTakesTheFinalForm) {
    // Only the last sigma changes: the pair in the middle stays σσ.
    EXPECT_EQ(TextCase::ToLower("ΟΔΥΣΣΕΥΣ", "el"), "οδυσσευς");
    EXPECT_EQ(TextCase::ToLower("ΣΑΣ ΛΕΞΙΣ. ΤΕΛΟΣ", "Greek"), "σας λεξις. τελος");
    EXPECT_EQ(TextCase::ToLower("Σ", "el"), "σ") << "a sigma on its own ends no word";
    EXPECT_EQ(TextCase::ToLower("ΑΣ'Α", "el"), "ασ'α") << "an apostrophe inside a word";
}

TEST(TextCaseTest, LithuanianKeepsTheDotOfIUnderAnAccent) {
    EXPECT_EQ(TextCase::ToLower("ÌÍĨ", "lt"), "i\u0307\u0300i\u0307\u0301i\u0307\u0303");
    EXPECT_EQ(TextCase::ToLower("I\u0301", "Lithuanian"), "i\u0307\u0301");
    EXPECT_EQ(TextCase::ToLower("I\u0301", "English"), "i\u0301");
    EXPECT_EQ(TextCase::ToLower("ÌI", "lt"), "i\u0307\u0300i");
}

TEST(TextCaseTest, MalformedBytesAreKeptAsTheyAre) {
    // The literals are split because a hex escape takes every hex digit after it, so "\xd0C" would
    // be one escape. The lone lead byte must not swallow the C, which is still lowered.
    const std::string bad = std::string("A\xff") + "Б" + "\xd0" + "C\xe2\x82";
    EXPECT_EQ(TextCase::ToLower(bad, "Russian"), std::string("a\xff") + "б" + "\xd0" + "c\xe2\x82");
    EXPECT_EQ(TextCase::ToLower("", "Russian"), "");
}

} // namespace
