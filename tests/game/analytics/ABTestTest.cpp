/*
 * Checks how ABTest puts an installation into group A or B and keeps it there. Init seeds the
 * shared generator with a millisecond and draws once, and the group is stored under the given
 * name; a stored value beats the draw on later starts. The tests pass chosen milliseconds to Init,
 * mostly picked by a helper that searches for a draw on the wanted side of 0.5. The generator is
 * global, so the helpers reseed it as well.
 */
#include <random>

#include "engine/core/Random.h"
#include "game/analytics/ABTest.h"
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;
using ABTestTest = AnalyticsWorld;

// The draw the group comes from: the shared generator seeded with the millisecond, first value.
float DrawFor(int millisecond) {
    eng::Random::InitState(static_cast<uint32_t>(millisecond));
    return eng::Random::value();
}

// Returns the first millisecond from 0 to 999 whose draw falls on the wanted side: below 0.5 means
// group A, stored as 0, and exactly 0.5 counts as B. If none does, the test fails and 0 comes
// back.
int FirstMillisecondDrawing(bool below) {
    for (int ms = 0; ms < 1000; ++ms)
        if ((DrawFor(ms) < 0.5f) == below) return ms;
    ADD_FAILURE() << "no millisecond draws " << (below ? "below" : "at or above") << " 0.5";
    return 0;
}

TEST_F(ABTestTest, AFirstStartStoresTheDrawnGroup) {
    struct Case {
        bool drawBelowHalf;
        int stored;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        Restart();
        // Each case needs an empty store, or the group stored by the first would win in the
        // second. This replaces the store behind the fixture's settings pointer, so the check
        // below reads through Current().
        eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
        const int ms = FirstMillisecondDrawing(c.drawBelowHalf);
        ABTest test;
        test.Init("ABTest", ms);
        EXPECT_EQ(eng::SettingsStore::Current().GetInt("ABTest", -1), c.stored) << "ms " << ms;
        EXPECT_EQ(test.A(), c.stored == 0);
        EXPECT_EQ(test.B(), c.stored != 0);
    }
}

TEST_F(ABTestTest, AStoredGroupWinsOverEveryLaterDraw) {
    const int drawsA = FirstMillisecondDrawing(true);
    const int drawsB = FirstMillisecondDrawing(false);
    struct Case {
        int stored;
        int ms;
        bool groupB;
    };
    // 5 is never written by the game but is not 0, so it is group B.
    for (const Case c : {Case{1, drawsA, true}, Case{0, drawsB, false}, Case{5, drawsA, true}}) {
        settings->SetInt("ABTest", c.stored);
        ABTest test;
        test.Init("ABTest", c.ms);
        EXPECT_EQ(test.B(), c.groupB) << "stored " << c.stored;
        EXPECT_EQ(settings->GetInt("ABTest", -1), c.stored);
    }
}

TEST_F(ABTestTest, TheFirstGroupIsKeptAcrossStarts) {
    const int drawsA = FirstMillisecondDrawing(true);
    const int drawsB = FirstMillisecondDrawing(false);
    {
        ABTest firstStart;
        firstStart.Init("ABTest", drawsB);
        EXPECT_TRUE(firstStart.B());
    }
    for (int ms : {drawsA, drawsB, drawsA}) {
        ABTest laterStart;
        laterStart.Init("ABTest", ms);
        EXPECT_TRUE(laterStart.B()) << "ms " << ms;
    }
}

TEST_F(ABTestTest, TheSameMillisecondGivesTheSameGroupAndLeavesTheGeneratorInTheSameState) {
    for (int ms : {0, 1, 499, 999}) {
        std::vector<float> after;
        std::vector<int> stored;
        for (int run = 0; run < 2; ++run) {
            eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
            // Each run starts from a different seed, so equal values afterwards can only come from
            // the reseeding inside Init.
            eng::Random::InitState(12345u + static_cast<uint32_t>(run));
            ABTest test;
            test.Init("ABTest", ms);
            stored.push_back(eng::SettingsStore::Current().GetInt("ABTest", -1));
            after.push_back(eng::Random::value());
        }
        EXPECT_EQ(stored[0], stored[1]) << "ms " << ms;
        EXPECT_EQ(after[0], after[1]) << "what draws next continues from the millisecond seed, ms " << ms;
    }
}

TEST_F(ABTestTest, TheGeneratorIsReseededEvenWhenTheStoredGroupWins) {
    settings->SetInt("ABTest", 1);
    ABTest test;
    test.Init("ABTest", 321);
    const float next = eng::Random::value();
    // DrawFor uses up the first value, as Init does even when the stored group wins, so both sides
    // compare the second value after seed 321.
    DrawFor(321);
    EXPECT_EQ(next, eng::Random::value());
}

TEST_F(ABTestTest, TheKeyIsTheNameGiven) {
    ABTest test;
    test.Init("OtherTest", FirstMillisecondDrawing(false));
    EXPECT_EQ(settings->GetInt("OtherTest", -1), 1);
    EXPECT_FALSE(settings->HasKey("ABTest"));
}

TEST_F(ABTestTest, BeforeInitTheInstallationCountsAsGroupA) {
    ABTest test;
    EXPECT_TRUE(test.A());
    EXPECT_FALSE(test.B());
}

TEST_F(ABTestTest, TheClockMillisecondIsWithinASecond) {
    for (int i = 0; i < 20; ++i) {
        const int ms = ABTest::CurrentMillisecond();
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 999);
    }
}

} // namespace
