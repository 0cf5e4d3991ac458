/*
 * Checks the random picks of RandomTools: single, weighted, by index and several at once. The
 * generator is shared static state, so the fixture seeds it before each test and a run repeats the
 * same draws. Chances are tested by counting many draws and comparing shares, while rules such as
 * bounds, fallbacks and distinct positions are asserted on each draw.
 */
#include "game/support/RandomTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr int Draws = 60000;

class RandomToolsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomTools::Seed(20240601); }
};

// Shares of index 0, 1, 2 over many draws of a weighted pick.
std::array<double, 3> WeightedShares(const std::vector<int>& weights) {
    const std::vector<int> list{0, 1, 2};
    std::array<int, 3> counts{};
    // Each element equals its own position, so the picked value serves as the index to count. The
    // at() call throws if a value falls outside the three slots.
    for (int n = 0; n < Draws; ++n) ++counts.at(static_cast<std::size_t>(RandomTools::PickRandomOne(list, weights)));
    return {counts[0] / double(Draws), counts[1] / double(Draws), counts[2] / double(Draws)};
}

TEST_F(RandomToolsTest, SameSeedRepeatsTheSamePicks) {
    // Mixes the kinds of pick in one sequence, so a kind that drew from another, unseeded source
    // would break the repeat.
    auto draw = [] {
        std::vector<int> out;
        const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9};
        for (int n = 0; n < 20; ++n) out.push_back(RandomTools::PickRandomOne(list));
        for (int n = 0; n < 20; ++n) out.push_back(RandomTools::PickRandomIndex(1000));
        for (int v : RandomTools::PickRandom(list, 5)) out.push_back(v);
        out.push_back(RandomTools::PickRandomOne(list, {1, 2, 3}));
        return out;
    };
    RandomTools::Seed(7);
    auto first = draw();
    RandomTools::Seed(7);
    EXPECT_EQ(draw(), first);
    RandomTools::Seed(8);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomToolsTest, SingleElementIsAlwaysPicked) {
    const std::vector<std::string> list{"only"};
    const std::array<int, 1> array{42};
    const int raw[] = {-3};
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(RandomTools::PickRandomOne(list), "only");
        EXPECT_EQ(RandomTools::PickRandomOne(array), 42);
        // The same function takes a vector, a std::array and a span over a plain array.
        EXPECT_EQ(RandomTools::PickRandomOne(std::span(raw)), -3);
        EXPECT_EQ(RandomTools::PickRandomIndex(1), 0);
    }
}

TEST_F(RandomToolsTest, UniformPicksCoverEveryElementEvenly) {
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    std::map<char, int> counts;
    std::array<int, 4> indexCounts{};
    for (int n = 0; n < Draws; ++n) {
        ++counts[RandomTools::PickRandomOne(list)];
        int index = RandomTools::PickRandomIndex(4);
        // Checked before the index is used below, where an out-of-range value would write outside
        // the array.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++indexCounts[static_cast<std::size_t>(index)];
    }
    ASSERT_EQ(counts.size(), 4u);
    for (auto [element, count] : counts) EXPECT_NEAR(count / double(Draws), 0.25, 0.01) << element;
    for (int count : indexCounts) EXPECT_NEAR(count / double(Draws), 0.25, 0.01);
}

TEST_F(RandomToolsTest, EmptyPicksLogAndGiveDefaults) {
    eng::LogCapture log;
    EXPECT_EQ(RandomTools::PickRandomOne(std::vector<int>{}), 0);
    EXPECT_EQ(RandomTools::PickRandomOne(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomTools::PickRandomOne(std::span<const int>{}), 0);
    EXPECT_EQ(RandomTools::PickRandomOne(std::vector<int>{}, {1, 2}), 0);
    // One message for each of the four calls above, including the weighted one. The result is the
    // default value of the element type.
    EXPECT_EQ(log.Count("RandomTools.PickRandomOne: cannot pick from an empty list"), 4);
    log.Clear();
    EXPECT_EQ(RandomTools::PickRandomIndex(0), 0);
    EXPECT_EQ(RandomTools::PickRandomIndex(-5), 0);
    EXPECT_EQ(log.Count("RandomTools.PickRandomIndex"), 2);
}

TEST_F(RandomToolsTest, WeightsSetTheChances) {
    struct Case {
        std::vector<int> weights;
        std::array<double, 3> shares;
    };
    // A weight counts relative to the sum, so {1, 2, 3} gives 1/6, 2/6 and 3/6. A zero weight is
    // not picked, and an element without a weight, as the third in {1, 1}, counts as zero.
    const Case cases[] = {
        {{1, 2, 3}, {1 / 6.0, 2 / 6.0, 3 / 6.0}},
        {{0, 4, 0}, {0, 1, 0}},
        {{5, 0, 5}, {0.5, 0, 0.5}},
        {{1, 1}, {0.5, 0.5, 0}},
    };
    for (const auto& c : cases) {
        auto shares = WeightedShares(c.weights);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(shares[i], c.shares[i], 0.01) << "weights[" << i << "] of case starting " << c.weights[0];
    }
}

TEST_F(RandomToolsTest, WeightFallbacks) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        int expected;
    };
    // No usable weight falls back to index 0. Weights may outnumber the list: in {0, 0, 0, 0, 7}
    // the pick lands on position 4 and is held to the last element, 2.
    const Case cases[] = {
        {"all zero picks the first", {0, 0, 0}, 0},
        {"no weights picks the first", {}, 0},
        {"all negative picks the first", {-1, -4, -2}, 0},
        {"weight past the list picks the last", {0, 0, 0, 0, 7}, 2},
        {"only the last of a longer weights list", {0, 0, 0, 3}, 2},
    };
    const std::vector<int> list{0, 1, 2};
    // Repeated because these results must not depend on the draw.
    for (const auto& c : cases)
        for (int n = 0; n < 200; ++n) ASSERT_EQ(RandomTools::PickRandomOne(list, c.weights), c.expected) << c.name;
}

TEST_F(RandomToolsTest, PickRandomTakesDistinctPositions) {
    const std::vector<int> array{10, 20, 30, 40, 50};
    for (int n = 0; n < 200; ++n) {
        auto three = RandomTools::PickRandom(array, 3);
        ASSERT_EQ(three.size(), 3u);
        // The values in array differ, so three different values prove three different positions.
        ASSERT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
        for (int v : three) ASSERT_NE(std::find(array.begin(), array.end(), v), array.end());
        // Asking for the full size or more gives each element once, in some order: 8 from a list
        // of 5 returns 5.
        for (int ask : {5, 8}) {
            auto all = RandomTools::PickRandom(array, ask);
            ASSERT_TRUE(std::is_permutation(all.begin(), all.end(), array.begin(), array.end())) << "asked for " << ask;
        }
    }
    // Zero, negative and empty input give an empty result.
    EXPECT_TRUE(RandomTools::PickRandom(array, 0).empty());
    EXPECT_TRUE(RandomTools::PickRandom(array, -2).empty());
    EXPECT_TRUE(RandomTools::PickRandom(std::vector<int>{}, 3).empty());
}

TEST_F(RandomToolsTest, PickRandomKeepsDuplicateValuesAtDistinctPositions) {
    const std::array<int, 4> array{7, 7, 9, 9};
    auto all = RandomTools::PickRandom(array, 4);
    std::sort(all.begin(), all.end());
    // Distinctness is by position and not by value, so both sevens and both nines must come back.
    EXPECT_EQ(all, (std::vector<int>{7, 7, 9, 9}));
}

// A biased shuffle (for example swapping with any position, not only the later ones) favours some
// orders; the partial shuffle must give every order of three the same chance.
TEST_F(RandomToolsTest, FullShuffleGivesEveryOrderEvenly) {
    const std::vector<int> array{1, 2, 3};
    std::map<std::vector<int>, int> orders;
    for (int n = 0; n < Draws; ++n) ++orders[RandomTools::PickRandom(array, 3)];
    ASSERT_EQ(orders.size(), 6u);
    // The tolerance is tight enough to catch the biased kind: swapping with any position has 27
    // equally likely paths for 6 orders, giving shares of 4/27 or 5/27, each about 0.0185 away
    // from 1/6.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count / double(Draws), 1 / 6.0, 0.01);
}

} // namespace
