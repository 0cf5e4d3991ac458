#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// The drag, type and swipe levels' prefabs played in the test world by their wrong-try and
// solution scripts, with the moves of the QA runner (coordinates in world units).
class DragLevelAssetsTest : public tap_test::TapWorld {
protected:
    Level* Load(const std::string& name) {
        Level* level = InstantiateLevel(name);
        if (level) level->onWrong.AddListener([this] { ++wrongs; });
        return level;
    }




    int wrongs = 0;
};

TEST_F(DragLevelAssetsTest, TheWrongTryEarnsItsMarksWithoutAWinAndTheSolutionThenWins) {
    struct Row {
        const char* name;
        int wrongMarks;
    };
    // A wrong drop of a piece earns nothing; every other wrong try, typed ones too, a mark.
    const Row rows[] = {
        {"L004_ThirstyBird", 2}, {"L005_WriteNum", 1}, {"L008_CountSquares", 1}, {"L012_Piano", 2},
        {"L015_Apples", 1},      {"L019_Heart", 1},    {"L021_Panda", 1},        {"L026_Puzzle", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host->successes = 0;
        wrongs = 0;
        Level* level = Load(r.name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), r.name);
        ASSERT_TRUE(level->TitleText) << "no question text";
        EXPECT_FALSE(level->TitleText->text().empty());

        PlayScript(std::string(r.name) + ".wrong");
        Seconds(2);
        EXPECT_EQ(wrongs, r.wrongMarks);
        EXPECT_EQ(host->successes, 0);

        PlayScript(r.name);
        Seconds(3);
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(wrongs, r.wrongMarks) << "the solution makes no wrong move";
        eng::Destroy(host->level.Get());
        Frames(1);
    }
}

} // namespace
