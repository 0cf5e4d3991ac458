/*
 * Plays the reward popup from offer to next level by tapping its buttons, then reads the outcome
 * back from the profile, the settings store, the analytics events and the current level. Most
 * tests call StartOnLevel first, then OpenPopup, then TapPart, and let time pass between steps.
 * Declining needs two seconds of game time before its button exists to tap. Accepting goes through
 * the ad layer and ends either in a grant or in a dropped offer, and both lead on to the next
 * level.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/skins/SkinsWorld.h"
#include "tests/support/TransactionRecorder.h"

namespace skins_test {
namespace {

class SkinRewardTest : public SkinsWorld {
protected:
    // A missing object or component yields a marker string, so the comparison fails with a
    // readable message rather than on a null pointer.
    static std::string TextOf(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static std::string PictureOf(SkinReward* popup) {
        eng::Image* icon = popup ? popup->Icon.Get() : nullptr;
        return icon && icon->sprite() ? icon->sprite()->path() : "<none>";
    }
    // Watches the static Instance instead of a popup pointer, which would dangle once the popup is
    // destroyed.
    bool StepUntilClosed(float seconds = 10) {
        return StepUntil([] { return SkinReward::Instance.Get() == nullptr; }, seconds);
    }
    // Made differs from Ready in not waiting for a video, which a test with nothing to show needs,
    // since that wait could not succeed.
    enum class AdLayer { None, Made, Ready };
    // The game on level `level` with the catalogue started and, unless None, the ad layer; Ready
    // waits until it has the skip placement's video.
    void StartOnLevel(int level, AdLayer adLayer = AdLayer::Ready) {
        // The level has to be in the store before StartGame, so that the game comes up on it.
        Store().SetInt("LevelPlaying", level);
        if (adLayer != AdLayer::None) ads = MakeAds();
        if (adLayer == AdLayer::Ready) {
            ASSERT_TRUE(StepUntil([this] { return ads->IsRewardedVideoReady(AdPlacement::SkipReward); }));
        }
        StartGame();
        StartSkins();
    }
    std::string Id(const std::string& prefix, int level) { return prefix + std::to_string(level); }

    // Accepting when the video brings no reward: the offer is dropped and play goes on.
    void ExpectAcceptWithoutReward(const char* what, AdLayer adLayer) {
        StartOnLevel(4, adLayer);
        // Any value other than -1 will do here; it makes the later -1 proof that the offer was
        // cleared and not just never set.
        user().SkinRewardToPlayed.SetValue(5);
        SkinReward* popup = OpenPopup(6);
        ASSERT_TRUE(popup);
        TapPart(popup, "Content/BtnUse");
        EXPECT_EQ(Events("progression", "Complete:Skin_get:use:4"), 1) << what;
        ASSERT_TRUE(StepUntilClosed()) << what;
        EXPECT_EQ(user().SkinRewardToPlayed.Value(), -1) << what;
        // The fallback of 0 differs from the expected -1, so a key that was never written fails
        // the check.
        EXPECT_EQ(Store().GetInt("SkinRewardToPlayed", 0), -1) << what;
        EXPECT_FALSE(Skins().GetSkinInfo(6)->IsUnlock) << what;
        EXPECT_EQ(Skins().CurrentSkinId.Value(), 1) << what;
        EXPECT_EQ(user().LastSkinRewardLevel.Value(), 0) << what;
        EXPECT_EQ(Events("progression", "Complete:SkinGet_page:4"), 0) << what;
        EXPECT_EQ(Events("resource", "Source:skin:Skin_get:videoAd"), 0) << what;
        EXPECT_EQ(game->CurrentLevel(), 5) << what << ": leaving the popup always moves on";
    }

    // Stays null with AdLayer::None, so only tests that asked for an ad layer may dereference it.
    Ads* ads = nullptr;
};

TEST_F(SkinRewardTest, TheDeclineButtonAppearsAfterTwoSecondsOfGameTimeOnly) {
    StartOnLevel(3, AdLayer::None);
    SkinReward* popup = OpenPopup(2);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown(popup, "Content/BtnUse"));
    EXPECT_FALSE(Shown(popup, "Content/BtnCancel"));
    EXPECT_TRUE(Part(popup, "Content/NetworkFail"));
    EXPECT_FALSE(Shown(popup, "Content/NetworkFail"));
    // 1.8 s falls short of the two seconds and the next 0.3 s brings the total to 2.1 s, which
    // leaves room for frame rounding on both sides.
    Seconds(1.8f);
    EXPECT_FALSE(Shown(popup, "Content/BtnCancel"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(popup, "Content/BtnCancel"));

    // The first popup is removed, and a frame is run to complete that, before a second one opens
    // with a fresh countdown.
    eng::Destroy(popup->gameObject());
    Frames(1);
    SkinReward* paused = OpenPopup(2);
    ASSERT_TRUE(paused);
    eng::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_FALSE(Shown(paused, "Content/BtnCancel")) << "game time stands still at time scale 0";
    // The five seconds spent at scale 0 count for nothing, so the same 1.8 s and 0.3 s steps apply
    // from here.
    eng::Time::SetTimeScale(1);
    Seconds(1.8f);
    EXPECT_FALSE(Shown(paused, "Content/BtnCancel"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(paused, "Content/BtnCancel"));
}

TEST_F(SkinRewardTest, TheCongratulationNamesTheCurrentLevel) {
    StartOnLevel(12, AdLayer::None);
    SkinReward* popup = OpenPopup(2);
    EXPECT_EQ(TextOf(popup, "Content/Card/LevelText"), "Level 12 passed!");
}

TEST_F(SkinRewardTest, DecliningAlwaysForgetsTheOfferReportsItAndStartsTheNextLevel) {
    StartOnLevel(7, AdLayer::None);
    // Covers no stored offer, a zero and a positive number. Each round moves the game one level
    // on, so the rounds play levels 7, 8 and 9 and each finds exactly one event under its own
    // level.
    for (int stored : {-1, 0, 9}) {
        user().SkinRewardToPlayed.SetValue(stored);
        // Read before the tap, because declining raises the level and the event carries the old
        // one.
        int level = game->CurrentLevel();
        SkinReward* popup = OpenPopup(2);
        ASSERT_TRUE(popup);
        Seconds(2.1f);
        TapPart(popup, "Content/BtnCancel");
        EXPECT_EQ(Store().GetInt("SkinRewardToPlayed", 0), -1) << stored;
        EXPECT_EQ(Events("progression", Id("Complete:Skin_get:no:", level)), 1) << stored;
        EXPECT_EQ(game->CurrentLevel(), level + 1) << stored;
        // The level changes within the tap, but the popup's removal is checked only after a frame
        // has passed.
        Frames(1);
        EXPECT_FALSE(SkinReward::Instance.Get()) << stored << ": the popup is gone";
        EXPECT_FALSE(Skins().GetSkinInfo(2)->IsUnlock) << stored;
        EXPECT_EQ(Events("progression", Id("Complete:Skin_get:use:", level)), 0) << stored;
    }
}

TEST_F(SkinRewardTest, ThePictureIsNamedByTheIdWithAtLeastTwoDigits) {
    struct Row {
        int id;
        const char* path;
    };
    // Shorter ids are padded with zeros to two digits, so 7 becomes 07 and 0 becomes 00, while 100
    // keeps all three.
    for (Row row : {Row{7, "Skin/PeopleSkinUI/Skin07"}, Row{12, "Skin/PeopleSkinUI/Skin12"}, Row{100, "Skin/PeopleSkinUI/Skin100"},
                    Row{0, "Skin/PeopleSkinUI/Skin00"}})
        EXPECT_EQ(SkinReward::PicturePath(row.id), row.path);

    SkinReward* popup = OpenPopup(5);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SkinId(), 5);
    EXPECT_EQ(PictureOf(popup), "Skin/PeopleSkinUI/Skin05");

    // Emptied so that the path searched for below can only come from the Setup call that follows.
    log.Clear();
    popup->Setup(100);
    EXPECT_EQ(popup->SkinId(), 100);
    EXPECT_TRUE(log.Contains("Skin/PeopleSkinUI/Skin100")) << "the game ships no hundredth picture";
    EXPECT_EQ(PictureOf(popup), "Skin/PeopleSkinUI/Skin05") << "the picture shown stays rather than a blank";
}

TEST_F(SkinRewardTest, WithoutAGameFlowDecliningStillRemovesThePopup) {
    // StartOnLevel is left out on purpose: there is no running game to ask for the level or to
    // move on, and the popup must still close and clear the offer.
    SkinReward* popup = OpenPopup(3);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup, "Content/Card/LevelText"), "Level 1 passed!") << "the stored level stands in";
    Seconds(2.1f);
    TapPart(popup, "Content/BtnCancel");
    Frames(1);
    EXPECT_FALSE(SkinReward::Instance.Get());
    EXPECT_EQ(Store().GetInt("SkinRewardToPlayed", 0), -1);
}

TEST_F(SkinRewardTest, AnEarnedVideoUnlocksTheSkinMakesItCurrentAndMovesOn) {
    auto recorder = std::make_unique<eng::test::TransactionRecorder>();
    // The raw pointer is taken before the move, after which the settings store owns the recorder
    // and the unique_ptr is empty.
    eng::test::TransactionRecorder* recorded = recorder.get();
    eng::SettingsStore::SetCurrent(std::move(recorder));
    // The store is swapped and the game reset before anything starts, so that all writes of this
    // run reach the recorder.
    GGame::Game::ResetForTests();
    StartOnLevel(9);
    SkinReward* popup = OpenPopup(6);
    ASSERT_TRUE(popup);
    // Captured before the tap, because the game has moved on to level 10 by the time it is
    // compared.
    int plays = user().CurrentPlayCount;
    user().SkinRewardToPlayed.SetValue(3);
    TapPart(popup, "Content/BtnUse");
    EXPECT_EQ(Events("progression", "Complete:Skin_get:use:9"), 1);
    EXPECT_FALSE(Skins().GetSkinInfo(6)->IsUnlock) << "nothing is granted before the video";
    // Stops at the moment of the grant, while the popup is still open, so the checks below see the
    // short display of the new vehicle.
    ASSERT_TRUE(StepUntil([&] { return Skins().GetSkinInfo(6)->IsUnlock; }));

    // The new vehicle is shown with its name for a moment before the next level.
    EXPECT_TRUE(Shown(popup, "Content/Card/Granted"));
    EXPECT_FALSE(Shown(popup, "Content/BtnUse"));
    EXPECT_FALSE(Shown(popup, "Content/BtnCancel"));
    EXPECT_EQ(TextOf(popup, "Content/Card/Granted/Name"), SkinReward::VehicleName(6));
    EXPECT_FALSE(SkinReward::VehicleName(6).empty());
    EXPECT_EQ(game->CurrentLevel(), 9);
    // Taken as a share of the popup's own setting, so the check still lands inside the display if
    // that time is changed.
    Seconds(popup->GrantedShowSeconds * 0.8f);
    EXPECT_EQ(game->CurrentLevel(), 9) << "still showing the vehicle";
    ASSERT_TRUE(StepUntilClosed());

    EXPECT_TRUE(Skins().GetSkinInfo(6)->IsUnlock);
    EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "6");
    EXPECT_EQ(Store().GetInt("CurrentSkinId", 0), 6);
    EXPECT_EQ(Store().GetInt("LastSkinRewardLevel", 0), 9);
    EXPECT_EQ(Store().GetInt("SkinRewardToPlayed", 0), -1);
    // Four separate checks of the values could not tell one joint write from four single ones; the
    // recorder can.
    EXPECT_TRUE(recorded->WroteTogether({"UnlockedSkin", "CurrentSkinId", "LastSkinRewardLevel", "SkinRewardToPlayed"}))
        << "the reward is stored whole or not at all";
    EXPECT_EQ(Events("resource", "Source:skin:Skin_get:videoAd"), 1);
    EXPECT_EQ(Events("progression", "Complete:SkinGet_page:9"), 1);
    EXPECT_EQ(ads->LastRewardVideoLevel, plays) << "no interstitial follows in the same play";
    EXPECT_EQ(game->CurrentLevel(), 10);
}

TEST_F(SkinRewardTest, TheGrantDoesNotWaitForAPausedGame) {
    StartOnLevel(2);
    SkinReward* popup = OpenPopup(4);
    ASSERT_TRUE(popup);
    TapPart(popup, "Content/BtnUse");
    // Game time is frozen after the tap, so the video, the grant and the display of the vehicle
    // must all finish without it.
    eng::Time::SetTimeScale(0);
    ASSERT_TRUE(StepUntilClosed());
    EXPECT_TRUE(Skins().GetSkinInfo(4)->IsUnlock);
    EXPECT_EQ(game->CurrentLevel(), 3);
}

TEST_F(SkinRewardTest, ASecondPressWhileTheVideoIsAskedForGrantsNothingMore) {
    StartOnLevel(5);
    SkinReward* popup = OpenPopup(8);
    ASSERT_TRUE(popup);
    TapPart(popup, "Content/BtnUse");
    TapPart(popup, "Content/BtnUse");
    ASSERT_TRUE(StepUntilClosed());
    // Gives a late second grant time to show itself before the counts are checked.
    Seconds(1);
    EXPECT_EQ(game->CurrentLevel(), 6) << "one level on, not two";
    EXPECT_EQ(Store().GetString("UnlockedSkin", ""), "8");
    EXPECT_EQ(Events("progression", "Complete:Skin_get:use:5"), 1);
    EXPECT_EQ(Events("progression", "Complete:SkinGet_page:5"), 1);
}

TEST_F(SkinRewardTest, AcceptingWithNoVideoToShowDropsTheOffer) {
    // With nothing to fill the request no video ever becomes ready, hence Made and not Ready.
    ScriptAds({{"default", {{"fill", 0}}}});
    ExpectAcceptWithoutReward("no video", AdLayer::Made);
}

TEST_F(SkinRewardTest, AcceptingAVideoClosedEarlyDropsTheOffer) {
    // The video must be ready here, since the viewer can only close one that has opened.
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"viewer", "close"}}}}}}}});
    ExpectAcceptWithoutReward("closed early", AdLayer::Ready);
}

TEST_F(SkinRewardTest, AcceptingWithoutAnAdLayerDropsTheOffer) {
    ExpectAcceptWithoutReward("no ad layer", AdLayer::None);
    EXPECT_TRUE(log.Contains("no ad layer"));
}

} // namespace
} // namespace skins_test
