/*
 * Checks how level numbers are mapped to table rows and how level names are split into parts and
 * ordered.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "game/core/GameTable.h"
#include "game/core/LevelConfig.h"

namespace {

TEST(LevelCatalogueTest, LevelNumbersWrapOntoTheTableRows) {
    // Levels count from 1 and rows from 0, and numbers past the table start again: (111 - 1) % 110
    // = 0.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {110, 109}, {111, 0}, {220, 109}, {221, 0}};
    for (auto [level, row] : cases) EXPECT_EQ(GameTable::RowIndex(level, 110), row) << level;
}

TEST(LevelCatalogueTest, OlderLevelNamesSortByNumberThenByTheirParts) {
    // Plain text order would put "10a" before "2b", so the leading number has to be compared as a
    // number.
    LevelData a{"2b_x_y"}, b{"10a_x_y"}, c{"10b_x_y"}, d{"10b_x_y_z"};
    EXPECT_LT(a.CompareTo(b), 0);
    EXPECT_LT(b.CompareTo(c), 0);
    EXPECT_LT(c.CompareTo(d), 0);
    EXPECT_EQ(LevelData::Compare(c, c), 0);
    std::vector<LevelData> list{d, c, b, a};
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list.front().LevelName, "2b_x_y");
    EXPECT_EQ(list.back().LevelName, "10b_x_y_z");

    LevelData e{"12a_forest_find_the_key"};
    EXPECT_EQ(e.FirstName1(), 12);
    EXPECT_EQ(e.FirstName2(), "a");
    EXPECT_EQ(e.MiddleName(), "forest");
    EXPECT_EQ(e.LastName(), "find_the_key");
}

} // namespace
