/*
 * Pins down how CUtils::Next and CUtils::Previous step through a std::list as if it were a ring.
 * They take the list as well as an iterator, because the iterator alone cannot tell where to wrap.
 */
#include "game/support/CUtils.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>

namespace {

TEST(CUtilsTest, NextAndPreviousWrapAround) {
    std::list<std::string> list{"a", "b", "c"};
    auto a = list.begin();
    auto b = std::next(a);
    auto c = std::next(b);

    EXPECT_EQ(CUtils::Next(list, a), b);
    EXPECT_EQ(CUtils::Next(list, b), c);
    EXPECT_EQ(CUtils::Next(list, c), a);
    EXPECT_EQ(CUtils::Previous(list, a), c);
    EXPECT_EQ(CUtils::Previous(list, b), a);
    EXPECT_EQ(CUtils::Previous(list, c), b);
}

TEST(CUtilsTest, SingleNodeIsItsOwnNeighbour) {
    std::list<int> list{9};
    EXPECT_EQ(CUtils::Next(list, list.begin()), list.begin());
    EXPECT_EQ(CUtils::Previous(list, list.begin()), list.begin());
}

TEST(CUtilsTest, WorksOnConstLists) {
    const std::list<int> list{1, 2};
    // The step past the last element lands on the first, here through const iterators.
    EXPECT_EQ(*CUtils::Next(list, std::prev(list.end())), 1);
    EXPECT_EQ(*CUtils::Previous(list, list.cbegin()), 2);
}

TEST(CUtilsTest, EndSitsBetweenLastAndFirst) {
    std::list<int> list{1, 2, 3};
    // end() is accepted as a position: stepping forward from it gives the first element and
    // stepping back gives the last. In an empty list both give end() again, which must not be
    // dereferenced.
    EXPECT_EQ(*CUtils::Next(list, list.end()), 1);
    EXPECT_EQ(*CUtils::Previous(list, list.end()), 3);

    std::list<int> empty;
    EXPECT_EQ(CUtils::Next(empty, empty.end()), empty.end());
    EXPECT_EQ(CUtils::Previous(empty, empty.end()), empty.end());
}

TEST(CUtilsTest, ReturnedNodeCanBeWrittenThrough) {
    std::list<int> list{1, 2, 3};
    *CUtils::Next(list, std::prev(list.end())) = 10;
    EXPECT_EQ(list.front(), 10);
}

} // namespace
