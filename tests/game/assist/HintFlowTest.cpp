/*
 * Plays the hint flow from the outside: a press of the hint button, the screen it opens, the
 * buttons on that screen, and the scripted videos that earn hints. Each test prepares the stored
 * hints and the ads before StartGame, so the first level already starts with them. After each step
 * it compares the number of hints held, the two lists of opened levels, the visible panel and the
 * analytics events. A hint is spent when a tip is opened, and a level found in the lists is read
 * again without paying.
 */
#include "game/ads/NoAdBubble.h"
#include "tests/game/assist/AssistWorld.h"

namespace assist_test {
namespace {

// Object paths for Shown, TextOf and TapPart. The first hint has a label in each panel, Tip0 under
// RootHint1 and Tip1 under RootHint2, so a test must read the one whose panel is up.
const std::string kNoHint = "Card/RootNoHint";
const std::string kHint1 = "Card/RootHint1";
const std::string kHint2 = "Card/RootHint2";
const std::string kTip0 = "Card/RootHint1/Tip0Box/Tip0";
const std::string kTip1 = "Card/RootHint2/Tip1Box/Tip1";
const std::string kTip2 = "Card/RootHint2/Tip2Box/Tip2";
const std::string kBtnTip2 = "Card/RootHint2/Tip2Box/BtnTip2";
const std::string kBtnTip2Video = "Card/RootHint2/Tip2Box/BtnTip2Video";
const std::string kBtnNoHintVideo = "Card/RootNoHint/BtnNoHintVideo";
const std::string kClose = "Card/BtnClose";

class HintFlowTest : public AssistWorld {
protected:
    // A press of the hint button, and the frame in which the screen it opened starts.
    void PressHint() {
        TapHint();
        Frames(1);
    }
    void Close() {
        TapPart(kClose);
        Frames(1);
    }
    // Levels whose first hint is open, in the order they were opened: level 1 and then level 2
    // reads {1, 2}.
    std::vector<int32_t> Opened1() { return user().Hint1List.Value(); }
    std::vector<int32_t> Opened2() { return user().Hint2List.Value(); }
    // Which panel the open screen shows: "none", "nohint", "hint1" or "hint2".
    std::string Panel() {
        if (!OpenScreen()) return "no screen";
        std::string shown;
        // Names of panels that show together are joined, as in "hint1+hint2", so a match with one
        // name also proves that the other two are hidden. The first element spells out std::pair
        // because the list's element type is deduced from it.
        for (auto& [path, name] : {std::pair{kNoHint, "nohint"}, {kHint1, "hint1"}, {kHint2, "hint2"}})
            if (Shown(path)) shown += std::string(shown.empty() ? "" : "+") + name;
        return shown.empty() ? "none" : shown;
    }
    // A use event is counted when a hint is spent on a tip, so a level that is read again adds
    // none.
    int Uses1(int level) { return ProgressionEvents("Start:point1_use:click:" + std::to_string(level)); }
    int Uses2(int level) { return ProgressionEvents("Start:point2_use:click:" + std::to_string(level)); }
    // A get event marks the request for a video, not its reward: it is counted even when no video
    // is ready or the viewer closes it early.
    int Gets1(int level) { return ProgressionEvents("Start:point1_get:click:" + std::to_string(level)); }
    int Gets2(int level) { return ProgressionEvents("Start:point2_get:click:" + std::to_string(level)); }
    bool WaitForScreen() {
        // Existence alone is not enough, because a screen that has not started yet has no level.
        // The pointer is tested first, as rlevel is read through it.
        return StepUntil([&] { return OpenScreen() && OpenScreen()->rlevel() > 0; });
    }
};

// The hints held go 2, 1, 0: opening the screen pays for the first tip, and the button in the
// second box pays for the other.
TEST_F(HintFlowTest, AFreshInstallSpendsItsTwoHintsOnATwoHintLevelAndThenReadsThemForFree) {
    StartGame();
    ASSERT_EQ(user().HintNum.Value(), 2) << "a fresh install holds two hints";

    PressHint();
    EXPECT_EQ(Panel(), "hint2");
    EXPECT_EQ(user().HintNum.Value(), 1);
    EXPECT_EQ(Opened1(), (std::vector<int32_t>{1}));
    EXPECT_EQ(TextOf(kTip1), "hint 1 of row 1");
    EXPECT_FALSE(Shown(kTip2));
    EXPECT_TRUE(Shown(kBtnTip2));
    EXPECT_FALSE(Shown(kBtnTip2Video));
    EXPECT_EQ(Uses1(1), 1);
    EXPECT_EQ(button->HintNumText->text(), "1") << "the button under the screen follows";

    TapPart(kBtnTip2);
    EXPECT_EQ(user().HintNum.Value(), 0);
    EXPECT_TRUE(Shown(kTip2));
    EXPECT_EQ(TextOf(kTip2), "hint 2 of row 1");
    EXPECT_FALSE(Shown(kBtnTip2));
    EXPECT_FALSE(Shown(kBtnTip2Video));
    EXPECT_EQ(Opened2(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Uses2(1), 1);

    Close();
    EXPECT_EQ(ScreenCount(), 0);
    PressHint();
    EXPECT_EQ(Panel(), "hint2") << "no hint held, but the level's hints are open";
    EXPECT_TRUE(Shown(kTip2));
    EXPECT_FALSE(Shown(kBtnTip2));
    EXPECT_FALSE(Shown(kBtnTip2Video));
    EXPECT_EQ(user().HintNum.Value(), 0);
    // One use of each kind remains from the first visit, so the sum stays 1 + 1 = 2; a paid second
    // visit would make it 3.
    EXPECT_EQ(Uses1(1) + Uses2(1), 2) << "reading open hints costs nothing";
    EXPECT_EQ(Gets1(1), 0);
}

TEST_F(HintFlowTest, WithNoHintHeldAVideoEarnsTheFirstHintWhichTheScreenSpendsAtOnce) {
    Store(0);
    Ads* ads = ReadyAds();
    StartGame();
    EXPECT_TRUE(button->VideoTip->activeSelf());

    // TapHint and not PressHint, since the screen comes only after the video has run and one frame
    // would not be enough.
    TapHint();
    EXPECT_EQ(Gets1(1), 1);
    ASSERT_TRUE(WaitForScreen());
    // The count went 0, 1, 0 while the test waited. The screen's start has already spent the
    // reward, so the 1 is not seen here.
    EXPECT_EQ(user().HintNum.Value(), 0) << "earned and spent";
    EXPECT_EQ(Opened1(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Uses1(1), 1);
    EXPECT_EQ(Panel(), "hint2");
    EXPECT_TRUE(Shown(kBtnTip2Video)) << "no hint left for the second";
    EXPECT_FALSE(Shown(kBtnTip2));
    // The ad layer records the play count of the rewarded video, not the level number.
    EXPECT_EQ(ads->LastRewardVideoLevel, user().CurrentPlayCount);
    EXPECT_FALSE(button->VideoTip->activeSelf()) << "the level's first hint is open now";
}

// Both rows grant nothing, but by different paths: without fill no video starts and the bubble
// shows, while the other row starts a video that the viewer closes.
TEST_F(HintFlowTest, AVideoThatIsNotReadyOrNotFinishedGrantsNothing) {
    struct Row {
        const char* what;
        nlohmann::json rewarded;
        bool bubble;
    };
    for (const Row& row : {Row{"no fill", {{"fill", 0}}, true}, Row{"closed early", {{"viewer", "close"}}, false}}) {
        Restart();
        StartAnalytics();
        ScriptAds({{"networks", {{"first", {{"rewarded", row.rewarded}}}}}});
        Store(0);
        Ads* ads = MakeAds();
        // The result is ignored on purpose: in the row without fill the wait runs to its limit,
        // and the readiness check after StartGame tells the rows apart.
        StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }, 10);
        // A mark that no play count equals. It survives when no video was shown, and is replaced
        // by the play count when one was shown, even though it was closed without a reward.
        ads->LastRewardVideoLevel = -7;
        StartGame();
        ASSERT_EQ(ads->IsRewardedVideoReady(AdPlacement::Hint), !row.bubble) << row.what;

        TapHint();
        Seconds(3);
        EXPECT_EQ(Gets1(1), 1) << row.what;
        EXPECT_EQ(ScreenCount(), 0) << row.what;
        EXPECT_EQ(user().HintNum.Value(), 0) << row.what;
        EXPECT_TRUE(Opened1().empty()) << row.what;
        EXPECT_EQ(ads->LastRewardVideoLevel, row.bubble ? -7 : user().CurrentPlayCount) << row.what;
        if (row.bubble) {
            // Three seconds have passed since the first tap, so a new one is needed to catch the
            // bubble while it is up. It must be gone 1.6 s later.
            TapHint();
            EXPECT_TRUE(button->NoAdBubble->gameObject()->activeSelf()) << row.what;
            Seconds(1.6f);
            EXPECT_FALSE(button->NoAdBubble->gameObject()->activeSelf()) << "it goes by itself";
        }
    }
}

TEST_F(HintFlowTest, AnOpenFirstHintOpensTheScreenWithoutAVideo) {
    // The second argument fills the list of opened first hints, so level 1 counts as open with no
    // hint held. No ad layer is made, which shows that this path needs none.
    Store(0, {1});
    StartGame();
    PressHint();
    EXPECT_EQ(Panel(), "hint2");
    EXPECT_EQ(Gets1(1), 0);
    EXPECT_EQ(Uses1(1), 0);
    EXPECT_EQ(TextOf(kTip1), "hint 1 of row 1");
    EXPECT_TRUE(Shown(kBtnTip2Video)) << "the second is offered for a video";
}

TEST_F(HintFlowTest, AScreenStartedWithoutHintsOffersAVideoAndClosesOnceItIsEarned) {
    Store(0);
    ReadyAds();
    StartGame();
    // Opens the screen directly, because the button would ask for a video first and the panel
    // without hints would not be reached.
    ui->ShowHintScreen();
    Frames(1);
    EXPECT_EQ(Panel(), "nohint");

    TapPart(kBtnNoHintVideo);
    // The reward adds a hint and closes the screen, but spends nothing. This differs from a video
    // asked for by the hint button, whose hint is spent as the screen opens.
    EXPECT_TRUE(StepUntil([&] { return ScreenCount() == 0; }));
    EXPECT_EQ(user().HintNum.Value(), 1);
    EXPECT_TRUE(Opened1().empty()) << "the screen closed without spending";
    EXPECT_EQ(Gets1(1) + Gets2(1), 0) << "this button sends no report";

    PressHint();
    EXPECT_EQ(user().HintNum.Value(), 0) << "the next press spends it";
    EXPECT_EQ(Opened1(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Panel(), "hint2");
}

TEST_F(HintFlowTest, TheRowsHintCountPicksThePanel) {
    struct Row {
        int hintCount;
        std::vector<int32_t> opened;
        std::string panel;
        int hintsLeft;
    };
    // A count of 1 picks the single-tip panel and pays once, 2 - 1 = 1, unless level 1 is already
    // in the list, when both hints stay. Counts of 0 and 3 match no panel and must not cost
    // anything.
    for (const Row& row : {Row{0, {}, "none", 2}, Row{1, {}, "hint1", 1}, Row{1, {1}, "hint1", 2}, Row{3, {}, "none", 2}}) {
        Restart();
        StartAnalytics();
        // The table is changed before StartGame, so that the level starts with this row's count.
        SetHintCount(1, row.hintCount);
        Store(2, row.opened);
        StartGame();
        PressHint();
        EXPECT_EQ(Panel(), row.panel) << "HintCount " << row.hintCount;
        EXPECT_EQ(user().HintNum.Value(), row.hintsLeft) << "HintCount " << row.hintCount;
        if (row.panel == "hint1") {
            EXPECT_EQ(TextOf(kTip0), "hint 1 of row 1");
        }
    }
}

// Level 111 looks up its hints under level 1, so the hint bought there is found open, and the
// texts come from row 1.
TEST_F(HintFlowTest, Level111SharesItsHintsWithLevel1) {
    StartGame();
    PressHint();
    ASSERT_EQ(user().HintNum.Value(), 1);
    Close();

    Play(111);
    EXPECT_TRUE(HintButton::IsGot());
    PressHint();
    EXPECT_EQ(OpenScreen()->rlevel(), 1);
    EXPECT_EQ(user().HintNum.Value(), 1) << "open already";
    EXPECT_EQ(TextOf(kTip1), "hint 1 of row 1");
    EXPECT_EQ(Uses1(111), 0);

    // A level of its own, unlike 111: nothing is open, so the last hint is spent and 2 is added
    // behind 1 in the list.
    Play(2);
    EXPECT_FALSE(HintButton::IsGot());
    PressHint();
    EXPECT_EQ(user().HintNum.Value(), 0);
    EXPECT_EQ(Opened1(), (std::vector<int32_t>{1, 2}));
}

TEST_F(HintFlowTest, AVideoForTheSecondHintEarnsAHintThatItsButtonThenSpends) {
    // The single hint pays for the first tip when the screen opens, which leaves 0 and brings up
    // the video button for the second.
    Store(1);
    Ads* ads = ReadyAds();
    StartGame();
    PressHint();
    ASSERT_TRUE(Shown(kBtnTip2Video));

    TapPart(kBtnTip2Video);
    EXPECT_EQ(Gets2(1), 1);
    ASSERT_TRUE(StepUntil([&] { return user().HintNum.Value() == 1; }));
    // One more frame after the count has risen gives the screen time to swap the video button for
    // the paying one.
    Frames(1);
    EXPECT_TRUE(Shown(kBtnTip2));
    EXPECT_FALSE(Shown(kBtnTip2Video));
    EXPECT_FALSE(Shown(kTip2)) << "earned, not yet opened";
    EXPECT_EQ(ads->LastRewardVideoLevel, user().CurrentPlayCount);

    TapPart(kBtnTip2);
    EXPECT_EQ(user().HintNum.Value(), 0);
    EXPECT_TRUE(Shown(kTip2));
    EXPECT_EQ(Opened2(), (std::vector<int32_t>{1}));
}

TEST_F(HintFlowTest, TheSecondHintsVideoButtonShowsTheBubbleWhenNoVideoIsReady) {
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"fill", 0}}}}}}}});
    Store(1);
    MakeAds();
    StartGame();
    PressHint();
    TapPart(kBtnTip2Video);
    EXPECT_EQ(Gets2(1), 1) << "reported before readiness is asked";
    EXPECT_TRUE(OpenScreen()->NoAdBubble->gameObject()->activeSelf());
    // The screen stays open and still offers the video, so the player can try again once one is
    // ready.
    Seconds(2);
    EXPECT_TRUE(Shown(kBtnTip2Video));
    EXPECT_EQ(user().HintNum.Value(), 0);
}

TEST_F(HintFlowTest, TheScreenCoversTheButtonAndEachPressMakesAnotherScreen) {
    StartGame();
    PressHint();
    // This tap goes through the screen position and is caught by the backdrop, whereas the direct
    // call to OnClickHint below skips that and so reaches the button.
    TapHint();
    EXPECT_EQ(ScreenCount(), 1) << "the backdrop takes the press";
    button->OnClickHint();
    Frames(1);
    EXPECT_EQ(ScreenCount(), 2);
    // The second screen finds the first hint open, so the count stays at 2 - 1 = 1.
    EXPECT_EQ(user().HintNum.Value(), 1) << "the first hint was paid once";
}

} // namespace
} // namespace assist_test
