/*
 * Covers a list of integers kept in the store as text joined by "|": how it is parsed, how each
 * operation changes, saves and announces it, and what happens before it is loaded. Init must come
 * first, because until then the operations tried here are refused with a log line. After that the
 * list in memory is what counts, and a save overwrites whatever text the store holds. The
 * fixture's listener copies each announced list into m_seen, so later changes do not alter what
 * was recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/IntListAttrValue.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

using List = IntListAttrValue::List;

class IntListAttrValueTest : public ::testing::Test {
protected:
    IntListAttrValueTest() {
        m_value.AddListener([this](const List& list) { m_seen.push_back(list); });
    }

    // Loads the list from the given stored text and forgets the notification Init sent.
    void Load(const std::string& text) {
        m_settings.Store().SetString("Hint1List", text);
        m_value.Init();
        m_seen.clear();
    }
    // The fallback text keeps a missing key apart from a stored empty list, which is the empty
    // string.
    std::string Stored() { return m_settings.Store().GetString("Hint1List", "<missing>"); }

    MemorySettingsScope m_settings;
    IntListAttrValue m_value{"Hint1List", ""};
    std::vector<List> m_seen;
};

// A stored text, the list it loads as and the text Init writes back.
struct ParseCase {
    const char* text;
    List loaded;
    const char* savedBack;
};

// GoogleTest finds this by name and uses it to print the parameter, so a failing case shows its
// text.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class IntListAttrValueParse : public IntListAttrValueTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(IntListAttrValueParse, LoadsAndSavesBackInTheExactFormat) {
    const ParseCase& c = GetParam();
    m_settings.Store().SetString("Hint1List", c.text);
    m_value.Init();
    EXPECT_EQ(m_value.Value(), c.loaded);
    EXPECT_EQ(Stored(), c.savedBack);
    EXPECT_EQ(m_seen, (std::vector<List>{c.loaded}));
}

// Parts that are empty or only white space are dropped, and spaces around a number are ignored.
// One leading sign and leading zeros are accepted. A part that is not a whole decimal number, or
// does not fit in an int, becomes 0 but keeps its place: " 4 |x|-2" loads as 4, 0, -2.
INSTANTIATE_TEST_SUITE_P(
    StoredText, IntListAttrValueParse,
    ::testing::Values(ParseCase{"3|17|2", {3, 17, 2}, "3|17|2"},
                      ParseCase{"", {}, ""},
                      ParseCase{"5||7", {5, 7}, "5|7"},
                      ParseCase{" 4 |x|-2", {4, 0, -2}, "4|0|-2"},
                      ParseCase{"99999999999", {0}, "0"},
                      ParseCase{"|", {}, ""},
                      ParseCase{" \t|\r\n| ", {}, ""},
                      ParseCase{"|8|", {8}, "8"},
                      ParseCase{"+6|007|-0", {6, 7, 0}, "6|7|0"},
                      ParseCase{"2147483647|-2147483648", {2147483647, -2147483648}, "2147483647|-2147483648"},
                      ParseCase{"2147483648|-2147483649", {0, 0}, "0|0"},
                      ParseCase{"1.5|1e3|0x10|- 3|+|-|1 2|++1", {0, 0, 0, 0, 0, 0, 0, 0}, "0|0|0|0|0|0|0|0"}));

TEST_F(IntListAttrValueTest, NeverWrittenKeyLoadsTheDefault) {
    // The default goes through the same parsing as stored text: the empty part is dropped and "x"
    // becomes 0.
    IntListAttrValue value("LevelPlayedList", "1| 2||x");
    value.Init();
    EXPECT_EQ(value.Value(), (List{1, 2, 0}));
    EXPECT_EQ(m_settings.Store().GetString("LevelPlayedList", "<missing>"), "1|2|0");
}

TEST_F(IntListAttrValueTest, AddAppendsEvenWhenPresent) {
    Load("3");
    m_value.Add(3);
    m_value.Add(-4);
    EXPECT_EQ(m_value.Value(), (List{3, 3, -4}));
    EXPECT_EQ(Stored(), "3|3|-4");
    EXPECT_EQ(m_seen, (std::vector<List>{{3, 3}, {3, 3, -4}}));
}

TEST_F(IntListAttrValueTest, AddUniqueOfAPresentValueDoesNothingAtAll) {
    Load("3|5");
    // A marker written behind the list's back: any save would replace it, so its survival proves
    // that nothing was written.
    m_settings.Store().SetString("Hint1List", "untouched");
    m_value.AddUnique(5);
    EXPECT_EQ(m_value.Value(), (List{3, 5}));
    EXPECT_EQ(Stored(), "untouched");
    EXPECT_TRUE(m_seen.empty());

    m_value.AddUnique(6);
    EXPECT_EQ(Stored(), "3|5|6");
    EXPECT_EQ(m_seen, (std::vector<List>{{3, 5, 6}}));
}

TEST_F(IntListAttrValueTest, RemoveTakesOnlyTheFirstEqualElement) {
    Load("4|1|4");
    m_value.Remove(4);
    // Only the leading 4 goes; the one at the end stays.
    EXPECT_EQ(m_value.Value(), (List{1, 4}));
    EXPECT_EQ(Stored(), "1|4");
}

TEST_F(IntListAttrValueTest, RemoveOfAnAbsentValueStillSavesAndNotifies) {
    Load("1|2");
    m_settings.Store().SetString("Hint1List", "stale");
    // Nothing matches 9, yet the list is written again over the stale text and announced once.
    m_value.Remove(9);
    EXPECT_EQ(Stored(), "1|2");
    EXPECT_EQ(m_seen, (std::vector<List>{{1, 2}}));
}

TEST_F(IntListAttrValueTest, RemoveDuplicateKeepsFirstOccurrencesInOrder) {
    Load("4|1|4|2|1");
    m_value.RemoveDuplicate();
    // The second 4 and the second 1 are dropped. The result keeps the order of first appearance
    // and is not sorted.
    EXPECT_EQ(m_value.Value(), (List{4, 1, 2}));
    EXPECT_EQ(Stored(), "4|1|2");
}

TEST_F(IntListAttrValueTest, ClearingStoresTheEmptyString) {
    Load("7|8");
    m_value.Clear();
    EXPECT_TRUE(m_value.Value().empty());
    EXPECT_EQ(Stored(), "");
    // The inner braces are one element, so this expects a single announcement of an empty list,
    // not the absence of any.
    EXPECT_EQ(m_seen, (std::vector<List>{{}}));
}

TEST_F(IntListAttrValueTest, SetValueNotifiesAndTheStoreCatchesUpAtSave) {
    Load("1");
    m_value.SetValue({5, 6});
    EXPECT_EQ(m_seen, (std::vector<List>{{5, 6}}));
    // Unlike Add or Clear, SetValue does not write, so the change is lost on the next Init unless
    // Save is called.
    EXPECT_EQ(Stored(), "1");
    m_value.Save();
    EXPECT_EQ(Stored(), "5|6");
}

TEST_F(IntListAttrValueTest, ValueIsTheLiveListAcrossChangesAndReloads) {
    Load("1");
    // Value returns a reference to the list itself, so a caller that needs the old contents must
    // copy them before a change or reload.
    const List& live = m_value.Value();
    m_value.Add(2);
    EXPECT_EQ(live, (List{1, 2}));
    m_settings.Store().SetString("Hint1List", "9");
    m_value.Init();
    EXPECT_EQ(live, List{9});
}

TEST_F(IntListAttrValueTest, RefreshNotifiesWithoutWriting) {
    Load("1|2");
    m_settings.Store().SetString("Hint1List", "stale");
    m_value.Refresh();
    EXPECT_EQ(m_seen, (std::vector<List>{{1, 2}}));
    EXPECT_EQ(Stored(), "stale");
}

// Saving a list that was never loaded would replace the player's stored list.
TEST_F(IntListAttrValueTest, ChangesBeforeInitLeaveTheStoredListAlone) {
    // Each operation runs on the same value that was never loaded and must leave store and list
    // alone, notify nobody and log exactly one line.
    const std::vector<std::function<void(IntListAttrValue&)>> operations = {
        [](IntListAttrValue& v) { v.Add(1); },    [](IntListAttrValue& v) { v.AddUnique(1); },
        [](IntListAttrValue& v) { v.Remove(1); }, [](IntListAttrValue& v) { v.Clear(); },
        [](IntListAttrValue& v) { v.RemoveDuplicate(); }, [](IntListAttrValue& v) { v.Save(); },
        [](IntListAttrValue& v) { v.Refresh(); },
    };
    m_settings.Store().SetString("Hint1List", "3|17|2");
    eng::LogCapture log;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        operations[i](m_value);
        EXPECT_EQ(Stored(), "3|17|2");
        EXPECT_TRUE(m_value.Value().empty());
    }
    EXPECT_TRUE(m_seen.empty());
    EXPECT_EQ(log.Count("before Init"), static_cast<int>(operations.size()));

    m_value.Init();
    // After Init the same call works and extends the stored list, which the refused calls had left
    // whole.
    m_value.Add(4);
    EXPECT_EQ(Stored(), "3|17|2|4");
}

TEST_F(IntListAttrValueTest, ListenerMayChangeTheListAgain) {
    Load("");
    m_value.AddListener([this](const List& list) {
        // Add(1) makes the size 1, so the listener adds 10; at size 2 it adds 20; at size 3 it
        // stops. Without that limit the nested calls would never end.
        if (list.size() < 3) m_value.Add(static_cast<int>(list.size()) * 10);
    });
    m_value.Add(1);
    EXPECT_EQ(m_value.Value(), (List{1, 10, 20}));
    EXPECT_EQ(Stored(), "1|10|20");
}

} // namespace
