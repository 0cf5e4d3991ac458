/*
 * Tests a level's win sequence, its play state and the marks it shows. The fixture makes one level
 * and a host that names it as the current one; marks appear as children of that level and wins are
 * counted by the host. Time is stepped in small amounts, because the mark shows before the win is
 * reported.
 */
#include "game/core/Level.h"

#include "game/core/GameTypes.h"
#include "game/core/RightTip.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/TestWorld.h"

namespace {

class LevelTest : public eng::test::TestWorld {
protected:
    LevelTest() {
        RegisterGameTypes();
        host = std::make_unique<eng::test::GameTestHost>();
        level = Make("Level")->AddComponent<Level>();
        host->level = level->gameObject();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({1, 2, 0});
    }
    int Marks(const char* name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; only direct children are counted.
        for (auto* c : level->transform()->children()) n += c->gameObject()->name() == name;
        return n;
    }
    std::unique_ptr<eng::test::GameTestHost> host;
    Level* level;
};

TEST_F(LevelTest, ASecondSuccWithinTheSequenceShowsOneMarkAndReportsOneWin) {
    int succEvents = 0;
    level->onSucc.AddListener([&] { ++succEvents; });
    level->Succ();
    // The second call comes 0.2 s into the sequence. At 0.4 s no win is reported yet, at 0.8 s
    // exactly one is.
    Seconds(0.2f);
    level->Succ();
    EXPECT_FALSE(level->IsGaming());
    Seconds(0.2f);
    EXPECT_EQ(Marks("RightTip"), 1);
    EXPECT_EQ(host->successes, 0);
    Seconds(0.4f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(succEvents, 1);
    Seconds(2);
    EXPECT_EQ(Marks("RightTip"), 1);  // the plain right mark stays
}

TEST_F(LevelTest, IsGamingFollowsTheControllersPlayState) {
    EXPECT_TRUE(level->IsGaming());
    host->gaming = false;
    EXPECT_FALSE(level->IsGaming());
    // release() takes the host out of the unique_ptr, so deleting it here does not lead to a
    // second delete when the fixture goes.
    eng::test::GameTestHost* gone = host.release();
    delete gone;
    EXPECT_FALSE(level->IsGaming());
}

TEST_F(LevelTest, MarksWithoutAParentGoToTheCurrentLevelObjectAndTheWrongOneGoesAway) {
    auto* other = Make("OtherLevel")->AddComponent<Level>();
    int wrongs = 0;
    other->onWrong.AddListener([&] { ++wrongs; });
    other->ShowWrongTip(eng::Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(Marks("WrongTip"), 1);  // under the current level, not under `other`
    EXPECT_EQ(other->transform()->childCount(), 0);
    EXPECT_EQ(wrongs, 1);
    Seconds(1.1f);
    EXPECT_EQ(Marks("WrongTip"), 0);
}

TEST_F(LevelTest, TheShortRightMarkFadesAndGoesAfterHalfASecond) {
    level->ShowRightTipShort({0, 0, 0});
    EXPECT_EQ(Marks("RightTip"), 1);
    Seconds(0.4f);
    EXPECT_EQ(Marks("RightTip"), 1);
    Seconds(0.2f);
    EXPECT_EQ(Marks("RightTip"), 0);
}

} // namespace
