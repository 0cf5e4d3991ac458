/*
 * Checks two small result widgets without their prefabs: each test builds the widget and its
 * labels by hand, wires them up, calls the refresh method and reads the texts and active flags.
 * The values shown come from the running game, so StartGame has to come before the first refresh.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ProgressUI.h"
#include "game/ui/ResultScoreUI.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

class ResultWidgetsTest : public ScreensWorld {
protected:
    // The object stays outside the canvas, which is enough because only its text and active flag
    // are read.
    eng::Text* MakeText(const char* name) {
        eng::GameObject* go = Make(name);
        go->AddComponent<eng::RectTransform>();
        return go->AddComponent<eng::Text>();
    }
};

TEST_F(ResultWidgetsTest, TheProgressWidgetNamesThisAndTheNextLevelAndSaysHowTheLevelEnded) {
    // Stored before StartGame, so the game begins at level 7 and the widget has to name 7 and 8.
    Stored("LevelPlaying", 7);
    StartGame();
    auto* widget = Make("Progress")->AddComponent<ProgressUI>();
    widget->CurrLevelNum1 = MakeText("Curr1");
    widget->CurrLevelNum2 = MakeText("Curr2");
    widget->NextLevelNum1 = MakeText("Next1");
    widget->NextLevelNum2 = MakeText("Next2");
    widget->CompletedText = MakeText("Completed");
    widget->CleardText = MakeText("Cleared");
    eng::GameObject* bar = Make("Bar");
    bar->AddComponent<eng::RectTransform>();
    widget->ProgressBar = bar->AddComponent<eng::Image>();
    // Progress 0 to 1 is mapped onto this part of the bar, so an empty bar still shows 0.1 and a
    // full one stops at 0.9.
    widget->ProgressBarRange = {0.1f, 0.9f};

    widget->RefreshResultUI(true);
    EXPECT_EQ(widget->CurrLevelNum2->text(), "7");
    EXPECT_EQ(widget->NextLevelNum1->text(), "8");
    EXPECT_EQ(widget->CleardText->text(), "Level 7 cleared!");
    EXPECT_TRUE(widget->CleardText->gameObject()->activeSelf());
    EXPECT_FALSE(widget->CompletedText->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(widget->ProgressBar->fillAmount(), 0.1f) << "progress 0 is the range's start";

    // 45.6% is cut down to 45, not rounded to 46.
    game->SetProgress(0.456f);
    widget->RefreshResultUI(false);
    EXPECT_EQ(widget->CompletedText->text(), "45% completed");
    EXPECT_FALSE(widget->CleardText->gameObject()->activeSelf());
    EXPECT_TRUE(widget->CompletedText->gameObject()->activeSelf());
    // 3 is far beyond full progress; it is treated as 1, which gives 0.9.
    widget->SetProgresss(3);
    EXPECT_FLOAT_EQ(widget->ProgressBar->fillAmount(), 0.9f) << "clamped to the range's end";
}

TEST_F(ResultWidgetsTest, TheScoreWidgetShowsTheBestScoreOrTheNewRecordBadge) {
    Stored("BestScore", 12);
    StartGame();
    auto* widget = Make("Score")->AddComponent<ResultScoreUI>();
    widget->ScoreText = MakeText("ScoreText");
    widget->BestScoreText = MakeText("BestScoreText");
    widget->NewRecord = Make("NewRecord");

    widget->Refresh();
    EXPECT_EQ(widget->ScoreText->text(), "0");
    EXPECT_EQ(widget->BestScoreText->text(), "Best score: 12");
    EXPECT_TRUE(widget->BestScoreText->gameObject()->activeSelf());
    EXPECT_FALSE(widget->NewRecord->activeSelf());

    // The flag alone decides which part is shown: the score is still 0, below the stored 12, and
    // yet the badge appears.
    game->IsNewRecord = true;
    widget->Refresh();
    EXPECT_FALSE(widget->BestScoreText->gameObject()->activeSelf());
    EXPECT_TRUE(widget->NewRecord->activeSelf());
}

} // namespace
} // namespace screens_test
