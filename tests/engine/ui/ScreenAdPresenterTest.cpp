/*
 * Checks the screen ads end to end: showing one, tapping it, closing it and what its owner is
 * told. A test starts an ad with a callback that appends to a list, lets game time pass, taps the
 * screen or sends the back key, and then reads the list and the presenter's static state. Two
 * times matter: the delay or countdown after which the close button works, and the full countdown
 * that makes an ad count as watched. The remaining tests cover presses beneath an ad, the banner
 * strip and the drawing of the overlay.
 */
#include "engine/ui/ScreenAdPresenter.h"

#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

// One entry for each call of the closed callback, so the length of the list shows whether an ad
// reported its end more than once.
struct Closed {
    bool watchedToEnd;
    bool clicked;
};

class ScreenAdPresenterTest : public UiWorld {
protected:
    // The callback writes into this fixture, so it must not be called after the fixture is gone.
    AdPresenter::ClosedFn Record() {
        return [this](bool watched, bool clicked) { closes.push_back({watched, clicked}); };
    }
    // Taps where the button is placed whether or not it works yet, so tests can also check that an
    // early tap is refused.
    void TapClose() { TapScreen(ScreenAdPresenter::CloseButtonRect().center()); }
    // The ad's body, away from the close button.
    void TapBody() { TapScreen({360, 640}); }

    ScreenAdPresenter presenter;
    std::vector<Closed> closes;
};

TEST_F(ScreenAdPresenterTest, ARewardedVideoClosedBeforeTheCountdownEndsGivesNoRewardAndReportsTheClick) {
    presenter.ShowFullScreen(AdNetwork::First, AdKind::Rewarded, 3, Record());
    Frames(1);
    ASSERT_TRUE(ScreenAdPresenter::ShownFullScreen());
    EXPECT_FALSE(ScreenAdPresenter::ShownFullScreen()->canClose);
    TapClose();
    EXPECT_EQ(ScreenAdPresenter::FullScreenCount(), 1) << "the close button is not active yet";

    TapBody();
    // The tap is remembered on the ad and handed over only when it closes; it does not close the
    // ad itself.
    EXPECT_TRUE(ScreenAdPresenter::ShownFullScreen()->clicked);
    // A rewarded ad can be closed after this delay, before its countdown of 3 seconds has run out,
    // which is why it then counts as not watched.
    Seconds(ScreenAdPresenter::CloseDelay);
    EXPECT_TRUE(ScreenAdPresenter::ShownFullScreen()->canClose);
    TapClose();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0].watchedToEnd);
    EXPECT_TRUE(closes[0].clicked);
    EXPECT_EQ(ScreenAdPresenter::FullScreenCount(), 0);
    // Runs past the end of the original countdown, which must not report the closed ad a second
    // time.
    Seconds(3);
    EXPECT_EQ(closes.size(), 1u) << "exactly one close";
}

TEST_F(ScreenAdPresenterTest, AnInterstitialClosesOnlyOnceItsCountdownRanOutAndThenCountsAsWatched) {
    presenter.ShowFullScreen(AdNetwork::Audience, AdKind::Interstitial, 2, Record());
    Seconds(1.5f);
    TapClose();
    EXPECT_TRUE(closes.empty());
    // 2.1 seconds in total, just past the countdown; the time left stops at 0 instead of going
    // negative.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ScreenAdPresenter::ShownFullScreen()->secondsLeft, 0);
    TapClose();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].watchedToEnd);
    EXPECT_FALSE(closes[0].clicked);
}

// The back key does what the close button does, once it can be used; the ad takes it either way.
TEST_F(ScreenAdPresenterTest, TheBackKeyClosesTheAdOnlyOnceItsCloseButtonCanBeUsed) {
    EXPECT_FALSE(presenter.Back()) << "no ad: the key is the game's";
    presenter.ShowFullScreen(AdNetwork::First, AdKind::Interstitial, 2, Record());
    Seconds(1.5f);
    // True means the key was used, not that the ad closed: at 1.5 of 2 seconds it stays up and the
    // game still must not get the key.
    EXPECT_TRUE(presenter.Back());
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(ScreenAdPresenter::FullScreenCount(), 1);
    Seconds(0.6f);
    EXPECT_TRUE(presenter.Back());
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].watchedToEnd);
    EXPECT_EQ(ScreenAdPresenter::FullScreenCount(), 0);
    EXPECT_FALSE(presenter.Back());
}

TEST_F(ScreenAdPresenterTest, PressesUnderAnAdOnScreenReachNothingBelowIt) {
    // A high sorting order, to show that even such a canvas stays under the ad.
    Canvas* canvas = MakeCanvas("Canvas", 500);
    Image* below = MakeImage("Below", canvas->transform(), {0, 0}, {400, 400});
    auto* log = below->gameObject()->AddComponent<PointerLog>();
    presenter.ShowFullScreen(AdNetwork::First, AdKind::Interstitial, 2, Record());
    TapBody();
    EXPECT_EQ(log->log, "");
    Seconds(2.1f);
    TapClose();
    ASSERT_EQ(closes.size(), 1u);
    TapBody();
    // A single set of events, so neither the tap on the ad nor the one that closed it got through.
    EXPECT_EQ(log->log, "down up click") << "with the ad gone the element gets presses again";
}

TEST_F(ScreenAdPresenterTest, ABannerStripsTheBottomOfTheScreenAndReportsTaps) {
    int clicks = 0;
    presenter.ShowBanner(AdNetwork::First, 100, [&] { ++clicks; });
    Frames(1);
    EXPECT_TRUE(ScreenAdPresenter::IsBannerShown());
    Rect strip = ScreenAdPresenter::BannerRect();
    // The full width of the screen and 100 high, from the bottom edge up, so 50 is inside and 150
    // is above it.
    EXPECT_EQ(strip, Rect(0, 0, 720, 100));
    TapScreen({360, 50});
    EXPECT_EQ(clicks, 1);
    TapScreen({360, 150});
    EXPECT_EQ(clicks, 1) << "above the strip";
    presenter.HideBanner();
    Frames(1);
    EXPECT_FALSE(ScreenAdPresenter::IsBannerShown());
    // The same spot that counted before, now without a banner to take it.
    TapScreen({360, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenAdPresenterTest, TheOverlayDrawsAboveTheCanvasesOnlyWhileAnAdIsUp) {
    RecordingGraphics g;
    ScreenAdPresenter::Draw(g);
    EXPECT_TRUE(g.calls.empty());
    presenter.ShowFullScreen(AdNetwork::Video, AdKind::Rewarded, 3, Record());
    ScreenAdPresenter::Draw(g);
    // Stops the test here if nothing was drawn, since the next line reads the first call.
    ASSERT_FALSE(g.calls.empty());
    EXPECT_EQ(RecordingGraphics::Bounds(g.calls.front()), Rect(0, 0, 720, 1280)) << "the backdrop first";
}

} // namespace
} // namespace eng::test
