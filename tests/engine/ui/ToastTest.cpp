/*
 * Follows a toast through its life: full alpha, a fade near the end of its time, then no text and
 * nothing drawn. A second toast takes over both the text and the timing of the first. Both tests
 * run until the toast is gone, as it is reached through static calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Toast.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

using ToastTest = UiWorld;

TEST_F(ToastTest, ShowsForItsTimeThenFadesAndGoes) {
    EXPECT_FALSE(Toast::IsShowing());
    // Real time: a paused game does not hold a toast up.
    Time::SetTimeScale(0);
    Toast::Show("This level is locked", 2);
    EXPECT_TRUE(Toast::IsShowing());
    EXPECT_EQ(Toast::text(), "This level is locked");

    RecordingGraphics shown;
    Toast::Draw(shown);
    ASSERT_FALSE(shown.calls.empty());
    Rect pill = RecordingGraphics::Bounds(shown.calls[0]);
    EXPECT_NEAR(pill.center().x, 360, 0.5f);
    EXPECT_LT(pill.center().y, 1280 * 0.25f) << "near the bottom";
    EXPECT_FLOAT_EQ(Toast::alpha(), 1);

    // 1.8 of the 2 seconds falls inside the fade; another 0.25 makes 2.05, past the end.
    Seconds(1.8f);
    EXPECT_TRUE(Toast::IsShowing());
    EXPECT_GT(Toast::alpha(), 0);
    EXPECT_LT(Toast::alpha(), 1) << "fading out";
    Seconds(0.25f);
    EXPECT_FALSE(Toast::IsShowing());
    EXPECT_EQ(Toast::text(), "");
    RecordingGraphics gone;
    Toast::Draw(gone);
    EXPECT_TRUE(gone.calls.empty());
    Time::SetTimeScale(1);
}

TEST_F(ToastTest, ANewToastReplacesTheOneShowing) {
    Toast::Show("first", 2);
    Seconds(1.5f);
    Toast::Show("second", 1);
    EXPECT_EQ(Toast::text(), "second");
    // 2.4 seconds after the first toast, whose 2 seconds would be over: the second counts its own
    // second from its own Show, and is gone at 1.1.
    Seconds(0.9f);
    EXPECT_TRUE(Toast::IsShowing());
    Seconds(0.2f);
    EXPECT_FALSE(Toast::IsShowing());
}

} // namespace
} // namespace eng::test
