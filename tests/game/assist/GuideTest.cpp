/*
 * Tests the tutorial guides on an erase level. Guide_Erase plays an animator state whose
 * GuideEraseAnim behaviour rubs the mat at the finger's tip; the tests follow this through the
 * mat's mask version and solid pixel count. Guide_1 and Guide_2 show a picture after a wrong
 * answer until something retires them. `host->guide` says whether the guides apply, and it is set
 * before the guide in question starts.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/assist/GuideEraseAnim.h"
#include "game/assist/GuideScreen.h"
#include "game/assist/Guide_1.h"
#include "game/assist/Guide_2.h"
#include "game/assist/Guide_Erase.h"
#include "tests/game/mechanics/EraseLevelWorld.h"
#include "tests/support/LifecycleRecorder.h"

namespace {

using eng::Vector2;

// Seconds per loop; has to equal the length of the clip in DemoController, since LoopTime scales
// by it.
constexpr float Loop = 2;

// Level 1's tutorial: a doormat to rub, the level's eraser, and the guide with a still
// hint picture and a demonstrating finger whose tip crosses the mat once every 2 s loop.
class GuideTest : public mechanics_test::EraseLevelWorld {
protected:
    GuideTest() {
        level = Make("Level");
        host->level = level;
        mat = Cover("Mat", {0, 0}, {2, 1}, level->transform(), false);
        eraser = Make("Eraser", level->transform())->AddComponent<eng::StampTool>();
        eraser->brush.size = 0.3f;

        root = Make("Guide", level->transform());
        // Switched off before the guide is added, so the guide does not begin until a test has set
        // `host->guide` and activates this object.
        root->SetActive(false);
        guide = root->AddComponent<Guide_Erase>();
        guide->Guide1 = Make("Hand", root->transform());
        eng::GameObject* demo = Make("Demo", root->transform());
        guide->Guide2 = demo;
        // The tip is a child of the finger, so it moves along with the clip's "finger" curve.
        Make("ErasePoint", Make("finger", demo->transform())->transform());
        guide->Anim2 = demo->AddComponent<eng::Animator>();
        guide->Anim2->controller = DemoController();
        guide->EraseAreas = {mat};
    }

    static std::shared_ptr<eng::AnimatorController> DemoController() {
        // The finger goes from x = -0.9 to 0.9 in one loop, which keeps it within the 2 unit wide
        // mat.
        auto clip = eng::AnimationClip::FromJson(nlohmann::json::parse(R"({"length": 2, "loop": true, "curves": [
            {"path": "finger", "property": "position", "keys": [[0, [-0.9, 0]], [2, [0.9, 0]]]}]})"),
                                                 "finger clip");
        auto controller = std::make_shared<eng::AnimatorController>();
        eng::AnimatorLayerDef layer;
        layer.name = "Base";
        layer.defaultState = "Idle";
        // Idle has neither clip nor behaviour, so nothing is rubbed until the guide plays the
        // other state.
        layer.states.push_back({"Idle", nullptr, 1, {}});
        // Authored otherwise: the guide's own share is copied in before each play.
        layer.states.push_back({GuideEraseAnim::StateName, clip, 1, {nlohmann::json{{"type", "GuideEraseAnim"}, {"ErasePercent", 0.9}}}});
        controller->layers.push_back(std::move(layer));
        return controller;
    }

    // The whole part of normalizedTime counts finished loops and is dropped: 1.25 leaves 0.25,
    // which is 0.5 s into the loop.
    float LoopTime() const {
        float t = guide->Anim2->GetCurrentAnimatorStateInfo(0).normalizedTime;
        return (t - std::floor(t)) * Loop;
    }
    // 20000 is the solid pixel count of the untouched 2 by 1 mat; it has to change with the size
    // given in the constructor.
    bool MatWhole() { return mat->SolidPixelCount() == 20000; }

    eng::GameObject* level = nullptr;
    eng::GameObject* root = nullptr;
    eng::DestructibleSprite* mat = nullptr;
    eng::StampTool* eraser = nullptr;
    Guide_Erase* guide = nullptr;
};

TEST_F(GuideTest, OnTheGuideLevelTheFingerDemonstratesAndTheHintPictureHides) {
    host->guide = true;
    root->SetActive(true);
    EXPECT_FALSE(guide->Guide1->activeSelf());
    EXPECT_TRUE(guide->Guide2->activeSelf());
    Frames(1);
    EXPECT_EQ(guide->Anim2->GetCurrentAnimatorStateInfo(0).name, GuideEraseAnim::StateName);
    // The controller was built with 0.9, so 0.4 can only come from the guide's own setting.
    for (GuideEraseAnim* anim : guide->Anim2->GetBehaviours<GuideEraseAnim>()) EXPECT_FLOAT_EQ(anim->ErasePercent, 0.4f);
}

TEST_F(GuideTest, AfterLevelOneWasPassedNoGuideShows) {
    host->guide = false;
    root->SetActive(true);
    EXPECT_FALSE(guide->Guide1->activeSelf());
    EXPECT_FALSE(guide->Guide2->activeSelf());
    // One second runs past the rubbing window of 0.2 to 0.8 s, so a finger at work would have left
    // its mark.
    Seconds(1);
    EXPECT_TRUE(MatWhole());
}

// Of each 2 s loop, the mat may change between 0.2 and 0.8 s, where the upper end matches the
// guide's share of 0.4, and again from 1.9 s on, when it is made whole.
TEST_F(GuideTest, TheFingerRubsInsideTheWindowOfEachLoopAndThePictureIsWholeFromItsEnd) {
    host->guide = true;
    root->SetActive(true);
    // Start values at the opposite ends, so the first rub replaces both.
    float firstRub = Loop, lastRub = 0;
    int rubs = 0, restores = 0;
    uint64_t version = mat->maskVersion();
    // Ends at 3.99 s, just before a third loop could add rubs of its own.
    while (engine->time().realtime < 2 * Loop - 0.01f) {
        Frames(1);
        float t = LoopTime();
        // Rubbing and restoring both raise the version; the time within the loop tells which one
        // happened.
        bool changed = mat->maskVersion() != version;
        version = mat->maskVersion();
        if (t >= 1.9f) {
            EXPECT_TRUE(MatWhole()) << "at " << t;
            // Adds one only in the frame of the restoring, as later frames find the version
            // unchanged.
            restores += changed;
        } else if (changed) {
            ++rubs;
            firstRub = std::min(firstRub, t);
            lastRub = std::max(lastRub, t);
            EXPECT_GT(t, 0.2f);
            EXPECT_LT(t, 0.8f);
        } else if (t > 0.85f) {
            EXPECT_FALSE(MatWhole()) << "the rubbed path stays until the loop ends, at " << t;
        }
    }
    // One loop's 35 or so rubs would not pass 40, so both loops must have rubbed.
    EXPECT_GT(rubs, 40) << "about 35 frames of rubbing in each of two loops";
    EXPECT_LT(firstRub, 0.25f);
    EXPECT_GT(lastRub, 0.75f);
    EXPECT_EQ(restores, 2) << "made whole once at the end of each loop";
}

TEST_F(GuideTest, RubbingHidesTheGuideAndChoosingTheEraserStartsTheDemonstrationAgain) {
    host->guide = true;
    root->SetActive(true);
    // Half a second lies inside the rubbing window, so the mat is partly rubbed by now.
    Seconds(0.5f);
    EXPECT_FALSE(MatWhole());
    guide->OnStartErase();
    EXPECT_FALSE(guide->Guide2->activeSelf());
    EXPECT_FALSE(guide->Guide1->activeSelf());

    guide->OnSelectEraser();
    EXPECT_TRUE(guide->Guide2->activeSelf());
    Frames(1);
    // A demonstration that merely went on would stand at about 0.5 s.
    EXPECT_LT(LoopTime(), 0.05f) << "from the beginning";

    guide->OnPass();
    EXPECT_FALSE(guide->Guide2->activeSelf());
    root->SetActive(false);
    guide->OnSelectEraser();
    // activeSelf is read because the hidden parent would make activeInHierarchy false in either
    // case.
    EXPECT_FALSE(guide->Guide2->activeSelf()) << "the guide object itself is hidden";
}

TEST_F(GuideTest, AFingerWithoutATipOrASceneWithoutEraserRubsNothing) {
    // Takes the tip with it, as ErasePoint is the finger's child.
    eng::Destroy(guide->Guide2->transform()->Find("finger")->gameObject());
    Frames(1);
    host->guide = true;
    root->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(MatWhole());

    root->SetActive(false);
    // Finger and tip are put back, so that only the eraser is lacking in this half.
    Make("ErasePoint", Make("finger", guide->Guide2->transform())->transform());
    eraser->gameObject()->SetActive(false);
    root->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(MatWhole());
    // The tool is looked for again while rubbing, so one that turns up is used.
    eraser->gameObject()->SetActive(true);
    // Together with the second before, this reaches 2.9 s: past the second loop's window, 2.2 to
    // 2.8 s, but short of the restoring at 3.9 s.
    Seconds(1.9f);
    EXPECT_FALSE(MatWhole());
}

class WrongGuideTest : public mechanics_test::EraseLevelWorld {
protected:
    // Works for any guide with a `Guide` picture. The picture is assigned before the first frame,
    // in which the guide hides it, and each call points `picture` at the newest one.
    template <typename G> G* MakeGuide() {
        eng::GameObject* go = Make("Guide");
        auto* g = go->AddComponent<G>();
        picture = Make("Picture", go->transform());
        picture->AddComponent<eng::test::LifecycleRecorder>();
        g->Guide = picture;
        Frames(1);
        // Clears the calls recorded during set-up, so Enables counts only what the test causes.
        eng::test::LifecycleRecorder::Reset(false);
        return g;
    }
    int Enables() const { return static_cast<int>(std::count(eng::test::LifecycleRecorder::Calls().begin(),
                                                             eng::test::LifecycleRecorder::Calls().end(), "Picture.OnEnable")); }
    eng::GameObject* picture = nullptr;
};

TEST_F(WrongGuideTest, Guide1ShowsOnTheFirstWrongAnswerOfTheGuideLevelUntilItIsPassed) {
    host->guide = true;
    auto* g = MakeGuide<Guide_1>();
    EXPECT_FALSE(picture->activeSelf()) << "hidden at start";
    g->OnWrong();
    EXPECT_TRUE(picture->activeSelf());
    g->OnWrong();
    EXPECT_TRUE(picture->activeSelf());
    // activeSelf alone could not tell a picture left showing from one hidden and shown again.
    EXPECT_EQ(Enables(), 1) << "a second wrong answer changes nothing";
    g->OnSucc();
    EXPECT_FALSE(picture->activeSelf());
    g->OnWrong();
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(WrongGuideTest, Guide2StopsShowingOnceAHintWasUsedOrTheLevelPassed) {
    host->guide = true;
    // Runs the same steps for both ways of retiring the guide, through pointers to its methods.
    for (void (Guide_2::*retire)() : {&Guide_2::OnUseHint, &Guide_2::OnPass}) {
        // A retired guide stays silent, so the second way needs a world and a guide of its own.
        Restart();
        auto* g = MakeGuide<Guide_2>();
        EXPECT_FALSE(picture->activeSelf());
        g->OnWrong();
        EXPECT_TRUE(picture->activeSelf());
        (g->*retire)();
        EXPECT_FALSE(picture->activeSelf());
        g->OnWrong();
        EXPECT_FALSE(picture->activeSelf());
    }
}

TEST_F(WrongGuideTest, OffTheGuideLevelWrongAnswersShowNoGuide) {
    host->guide = false;
    auto* first = MakeGuide<Guide_1>();
    first->OnWrong();
    EXPECT_FALSE(picture->activeSelf());
    auto* second = MakeGuide<Guide_2>();
    second->OnWrong();
    EXPECT_FALSE(picture->activeSelf());
}

TEST_F(WrongGuideTest, TheTutorialScreenIsRegisteredAndDoesNothing) {
    eng::GameObject* go = Make("GuideScreen");
    auto* screen = go->AddComponent<GuideScreen>();
    // The handlers are reached by name, so renaming one in GuideScreen breaks this check and not
    // the build.
    for (const char* m : {"Hide", "OnStartGame", "OnGameFinish", "Next"}) EXPECT_TRUE(go->SendMessage(m)) << m;
    EXPECT_TRUE(screen->isActiveAndEnabled());
}

} // namespace
