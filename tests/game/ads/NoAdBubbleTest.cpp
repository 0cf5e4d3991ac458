/*
 * Drives NoAdBubble through simulated seconds to check that Show restarts its countdown and that
 * both the timer and Hide deactivate the object.
 */
#include "game/ads/NoAdBubble.h"

#include "game/ads/AdsTypes.h"
#include "tests/support/TestWorld.h"

namespace {

class NoAdBubbleTest : public eng::test::TestWorld {
protected:
    NoAdBubbleTest() { RegisterAdsTypes(); }
};

TEST_F(NoAdBubbleTest, TheBubbleHidesShowDuraAfterTheLastOfRepeatedPresses) {
    eng::GameObject* go = Make("NoAdBubble");
    auto* bubble = go->AddComponent<NoAdBubble>();
    go->SetActive(false);

    bubble->Show();
    EXPECT_TRUE(go->activeSelf());
    Seconds(1);
    bubble->Show();
    Seconds(1.4f);
    EXPECT_TRUE(go->activeSelf()) << "2.4 s after the first press, 1.4 s after the second";
    // Now 1.55 s after the second press, so the default ShowDura must end between 1.4 s and 1.55
    // s.
    Seconds(0.15f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(NoAdBubbleTest, AnAuthoredDurationAndAnEarlyHideAreHonoured) {
    eng::GameObject* go = Make("NoAdBubble");
    auto* bubble = go->AddComponent<NoAdBubble>();
    bubble->ShowDura = 0.5f;
    bubble->Show();
    // Long enough only for the authored 0.5 s, since the default still shows the bubble after 1.4
    // s.
    Seconds(0.55f);
    EXPECT_FALSE(go->activeSelf());

    bubble->Show();
    bubble->Hide();
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
