/*
 * Checks the integer and float ranges, the parser for "min-max" text, and the comparer that lets a
 * FloatRange act as a map key. Bounds are inclusive, and the parser reports bad text through the
 * log and a 0 to 0 range instead of throwing.
 */
#include "game/support/FloatRange.h"
#include "game/support/FloatRangeCompare.h"
#include "game/support/IntRange.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {

TEST(IntRangeTest, InIncludesBothBounds) {
    const IntRange range{2, 5};
    EXPECT_FALSE(range.In(1));
    EXPECT_TRUE(range.In(2));
    EXPECT_TRUE(range.In(5));
    EXPECT_FALSE(range.In(6));
}

TEST(FloatRangeTest, MeasuresAndIn) {
    const FloatRange range{2, 6};
    EXPECT_FLOAT_EQ(range.Midlle(), 4);
    EXPECT_FLOAT_EQ(range.Distance(), 4);
    EXPECT_FLOAT_EQ(range.Percent(2), 0);
    EXPECT_FLOAT_EQ(range.Percent(3), 0.25f);
    EXPECT_FLOAT_EQ(range.Percent(6), 1);
    // Percent is not clamped: (8 - 2) / 4 = 1.5, and a value below Min goes negative.
    EXPECT_FLOAT_EQ(range.Percent(8), 1.5f);
    EXPECT_FLOAT_EQ(range.Percent(0), -0.5f);
    EXPECT_TRUE(range.In(2));
    EXPECT_TRUE(range.In(6));
    EXPECT_FALSE(range.In(6.01f));
}

TEST(FloatRangeTest, ParseReadsMinAndMax) {
    struct Case {
        const char* text;
        float min, max;
    };
    // The text is split at the dashes and the first two parts are used, so "2-5-9" reads as 2 to
    // 5. Spaces around a number are allowed, and bounds in falling order are kept as written.
    const Case cases[] = {
        {"2-5", 2, 5},
        {"0.5-1.25", 0.5f, 1.25f},
        {" 2 - 5 ", 2, 5},
        {"2-5-9", 2, 5},
        {"7-3", 7, 3},
    };
    for (const auto& c : cases) {
        auto range = FloatRange::Parse(c.text);
        EXPECT_FLOAT_EQ(range.Min, c.min) << c.text;
        EXPECT_FLOAT_EQ(range.Max, c.max) << c.text;
    }
}

TEST(FloatRangeTest, ParseRejectsTextWithoutTwoNumbers) {
    // A leading dash leaves the first part empty, so negative bounds cannot be read. Each part
    // must be a number as a whole, which rules out "2x" and "2.5.1".
    for (const char* text : {"", "2", "2-", "-5", "-2-5", "abc", "2-x", "2x-5", "2.5.1-3"}) {
        eng::LogCapture log;
        auto range = FloatRange::Parse(text);
        EXPECT_EQ(range.Min, 0) << text;
        EXPECT_EQ(range.Max, 0) << text;
        EXPECT_TRUE(log.Contains("FloatRange.Parse: cannot read \"" + std::string(text) + "\"")) << text;
    }
}

TEST(FloatRangeCompareTest, EqualityLooksAtMinOnlyWithinTolerance) {
    const FloatRangeCompare same;
    EXPECT_TRUE(same(FloatRange{1, 2}, FloatRange{1, 9}));
    // A difference of 0.00005 still counts as equal, while 0.0002 does not.
    EXPECT_TRUE(same(FloatRange{1, 2}, FloatRange{1.00005f, 2}));
    EXPECT_FALSE(same(FloatRange{1, 2}, FloatRange{1.0002f, 2}));
    EXPECT_FALSE(same(FloatRange{1, 2}, FloatRange{2, 2}));
}

TEST(FloatRangeCompareTest, KeysAnUnorderedMapByMin) {
    // The comparer is passed twice, once as the hash and once as the equality.
    std::unordered_map<FloatRange, std::string, FloatRangeCompare, FloatRangeCompare> names;
    names[FloatRange{0, 1}] = "low";
    names[FloatRange{5, 6}] = "high";
    // Has the same Min as the first key, so it overwrites "low" and adds no entry; the lookup with
    // Max 100 finds it too.
    names[FloatRange{0, 3}] = "low again";

    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at(FloatRange{0, 100}), "low again");
    EXPECT_EQ(names.at(FloatRange{5, 6}), "high");
    EXPECT_EQ(names.count(FloatRange{2, 3}), 0u);
}

} // namespace
