/*
 * Checks the level that asks the player to pick this game among three logos and then offers to
 * rate it. A tap passes through Clickable2d to OnClick, the right logo opens the dialog, and Rate
 * or Close ends the level and stores that the question was answered. A later level reads that flag
 * and wins directly. Game state, settings and opened links outlive a single level, so the fixture
 * resets them and MakeLevel can build a second level on top of them.
 */
#include "game/levels/Level_Rate.h"

#include "engine/services/Application.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/Ads.h"
#include "game/core/GGame.h"
#include "game/core/User.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/core/MemorySettingsScope.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

// Counts wins and notes how many links were open when each came.
class RecordingHost : public eng::test::GameTestHost {
public:
    void GameSuccess() override {
        // Noted at the moment of the win, so a link opened afterwards does not show up in the
        // number.
        urlsAtWin.push_back(eng::Application::OpenedURLs().size());
        GameTestHost::GameSuccess();
    }
    std::vector<size_t> urlsAtWin;
};

// Three game logos at x = -2, 0 and 2; the one in the middle is this game. A fresh install
// in memory, the ad orchestrator, and the seventh level start of this run.
class Level_RateTest : public tap_test::TapWorld {
protected:
    Level_RateTest() {
        GGame::Game::ResetForTests();
        // The old host must go before the new one is made. A plain assignment would destroy it
        // after the new host's constructor had run.
        host.reset();
        auto recording = std::make_unique<RecordingHost>();
        // A plain pointer to the derived type, as host gives access to the base only. The host
        // member keeps ownership.
        recorder = recording.get();
        host = std::move(recording);
        ads = Make("Ads")->AddComponent<Ads>();
        GGame::Game::User()->CurrentPlayCount = 7;
        eng::Application::ClearOpenedURLs();
        MakeLevel();
    }
    ~Level_RateTest() override {
        // The engine is inherited and would otherwise outlive this body and the settings member.
        // Dropping it first destroys the level and the ads object while the game state they use
        // still exists.
        engine.reset();
        GGame::Game::ResetForTests();
    }

    void MakeLevel() {
        // An earlier level goes at once; its logos lie at the same places and could take the taps
        // meant for the new ones.
        if (level) engine->DestroyImmediate(level->gameObject());
        level = Make("Level")->AddComponent<Level_Rate>();
        host->level = level->gameObject();
        // These pointers belonged to the level just destroyed.
        options.clear();
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            eng::GameObject* o = MakeBox("Logo", {x, 0}, level->transform());
            o->AddComponent<Clickable2d>()->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            options.push_back(o->transform());
        }
        level->Target = options[1];
        level->CheckImg = Make("Check", level->transform());
        level->Dlg = Make("Dialog", level->transform());
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 3, 0});
        // The first frame hides the check and the dialog, which were made active.
        Frames(1);
    }

    size_t Marks(const char* name) { return MarksUnder(level->gameObject(), name).size(); }
    eng::Vector2 Check() const { return level->CheckImg->transform()->position().xy(); }

    // As a member it is ready before the constructor body runs, so the game state is reset and
    // used with the in-memory store in place.
    MemorySettingsScope settings;
    RecordingHost* recorder;
    Ads* ads;
    // Must start as null, because MakeLevel tests it on its first call from the constructor.
    Level_Rate* level = nullptr;
    std::vector<eng::Transform*> options;
};

TEST_F(Level_RateTest, AWrongLogoMovesTheCheckAndIsWrongTheRightOneOpensTheDialog) {
    EXPECT_FALSE(level->CheckImg->activeSelf());
    EXPECT_FALSE(level->Dlg->activeSelf());
    Tap({-2, 0});
    EXPECT_TRUE(level->CheckImg->activeSelf());
    EXPECT_EQ(Check(), eng::Vector2(-2, 0));
    ASSERT_EQ(Marks("WrongTip"), 1u);
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip")[0]->transform()->position(), level->RightPos->position());

    Tap({0, 0});
    EXPECT_EQ(Check(), eng::Vector2(0, 0));
    EXPECT_TRUE(level->Dlg->activeSelf());
    // Once the right logo is chosen, further taps neither move the check nor add a mark.
    Tap({2, 0});
    EXPECT_EQ(Check(), eng::Vector2(0, 0)) << "the choice is made";
    EXPECT_EQ(Marks("WrongTip"), 1u);
    Seconds(1.0f);
    EXPECT_EQ(host->successes, 0) << "the dialog reports the win";
    EXPECT_EQ(Marks("RightTip"), 0u);
}

TEST_F(Level_RateTest, RateWinsBeforeTheStorePageOpensAndKeepsTheInterstitialAway) {
    Tap({0, 0});
    level->Rate();
    EXPECT_FALSE(level->Dlg->activeSelf());
    // One win, with no link open at that time: the list holds the single number 0.
    EXPECT_EQ(recorder->urlsAtWin, std::vector<size_t>{0}) << "won before the store page opened";
    EXPECT_EQ(eng::Application::OpenedURLs(), std::vector<std::string>{"market://details?id=" + eng::Application::identifier()});
    // Rating is recorded as if a reward video had been seen in level 7, the current play count,
    // and that holds back the interstitial for this level.
    EXPECT_EQ(ads->LastRewardVideoLevel, 7);
    EXPECT_FALSE(ads->CanPlayInterstitial(7));
    level->Rate();
    level->Close();
    EXPECT_EQ(host->successes, 1) << "one answer";
    EXPECT_EQ(eng::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(eng::SettingsStore::Current().GetInt(Level_Rate::AnsweredKey, 0), 1);
}

TEST_F(Level_RateTest, OnceRatedOrClosedTheRightLogoWinsWithoutAsking) {
    for (bool rate : {false, true}) {
        SCOPED_TRACE(rate ? "rated" : "closed");
        // Takes back the answer stored by the previous pass. It has to come before MakeLevel so
        // that the new level starts unanswered.
        settings.Store().SetInt(Level_Rate::AnsweredKey, 0);
        MakeLevel();
        Tap({0, 0});
        rate ? level->Rate() : level->Close();
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(eng::Application::OpenedURLs().size(), rate ? 1u : 0u);

        // The second level learns of the answer from the settings store, as nothing else is handed
        // over to it.
        MakeLevel();
        host->successes = 0;
        eng::Application::ClearOpenedURLs();
        EXPECT_TRUE(level->answered());
        Tap({0, 0});
        EXPECT_FALSE(level->Dlg->activeSelf()) << "never asked twice";
        // Without the dialog the win takes the usual way, with a right mark first and the report a
        // little later.
        Seconds(0.7f);
        EXPECT_EQ(Marks("RightTip"), 1u);
        EXPECT_EQ(host->successes, 1) << "and never in the way";
        EXPECT_TRUE(eng::Application::OpenedURLs().empty());
        // The next pass expects exactly one win again.
        host->successes = 0;
    }
}

TEST_F(Level_RateTest, TheButtonsDoNothingBeforeTheDialogAndTapsNothingOutOfPlay) {
    // The dialog has not been opened, so an answer must not win or be stored.
    level->Rate();
    level->Close();
    EXPECT_EQ(host->successes, 0);
    EXPECT_FALSE(level->answered());
    host->gaming = false;
    Tap({-2, 0});
    Tap({0, 0});
    EXPECT_FALSE(level->CheckImg->activeSelf());
    EXPECT_EQ(Marks("WrongTip"), 0u);
    EXPECT_FALSE(level->IsSucc());
}

} // namespace
