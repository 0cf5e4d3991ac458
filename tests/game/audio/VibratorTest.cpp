/*
 * Calls the static vibration operations and compares what reaches the phone bridge, either as
 * patterns for the companion or as device default vibrations. The operations need a live
 * VibratorAndroid component, so most tests first create one with MakeVibrator, which runs a frame
 * before returning. Light buzzes share a short lock on game time, and tests pass time with Seconds
 * to see it end. The last fixture covers the button that flips the stored vibration flag and shows
 * it as a picture.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/Vibrator.h"
#include "game/audio/VibratorButton.h"
#include "tests/game/audio/SettingsWorld.h"

namespace settings_test {
namespace {

using Pattern = std::vector<int64_t>;
const Pattern kLightBuzz{15, 30};
const Pattern kDrawBuzz{5, 25};

class VibratorTest : public SettingsWorld {
protected:
    // The base class has saved the platform flag before this body runs and puts it back in its
    // destructor, so the change stays within the test.
    VibratorTest() { VibratorAndroid::IsAndroid = true; }

    VibratorAndroid* MakeVibrator(const char* name = "VibratorAndroid") {
        auto* v = Make(name)->AddComponent<VibratorAndroid>();
        Frames(1);
        return v;
    }
    // The companion calls the phone bridge recorded, by pattern.
    std::vector<Pattern> CompanionCalls() const {
        std::vector<Pattern> out;
        // Device default vibrations are left out here and counted by DeviceVibrations, so a
        // recorded vibration shows up in exactly one of the two.
        for (auto& v : Phone().Vibrations())
            if (!v.deviceDefault) out.push_back(v.pattern);
        return out;
    }
    int DeviceVibrations() const {
        int n = 0;
        for (auto& v : Phone().Vibrations()) n += v.deviceDefault ? 1 : 0;
        return n;
    }
};

TEST_F(VibratorTest, EachOperationBuzzesAsTheSettingAllows) {
    MakeVibrator();
    struct Row {
        const char* what;
        void (*op)();
        bool enabled;
        std::vector<Pattern> companion;
        int device;
    };
    // The heavy and default operations expect nothing at all, even with the setting on.
    const Row rows[] = {
        {"medium", Vibrator::VibratorMedium, true, {kLightBuzz}, 0},
        {"medium, switched off", Vibrator::VibratorMedium, false, {}, 0},
        {"light", Vibrator::VibratorLight, true, {kLightBuzz}, 0},
        {"light, switched off", Vibrator::VibratorLight, false, {}, 0},
        {"impact", Vibrator::ImpactLight, true, {kLightBuzz}, 0},
        {"impact, switched off", Vibrator::ImpactLight, false, {}, 0},
        {"draw", Vibrator::VibratorDraw, true, {kDrawBuzz}, 0},
        {"draw, switched off", Vibrator::VibratorDraw, false, {}, 0},
        {"device default", Vibrator::Vibrate, true, {}, 1},
        {"device default, switched off", Vibrator::Vibrate, false, {}, 0},
        {"heavy", Vibrator::VibratorHeavy, true, {}, 0},
        {"default", Vibrator::VibrateDefault, true, {}, 0},
    };
    for (const Row& row : rows) {
        // Starts the row with no recorded vibrations and no lock from the row before; the
        // component has to be made again afterwards.
        Restart();
        MakeVibrator();
        Profile().VibratorEnable.SetValue(row.enabled);
        row.op();
        EXPECT_EQ(CompanionCalls(), row.companion) << row.what;
        EXPECT_EQ(DeviceVibrations(), row.device) << row.what;
    }
}

TEST_F(VibratorTest, TheCompanionIsAddressedByTheComponentsObjectAndPlaysOnce) {
    MakeVibrator("Haptics");
    Vibrator::VibratorMedium();
    ASSERT_EQ(Phone().Vibrations().size(), 1u);
    EXPECT_EQ(Phone().Vibrations()[0].objectName, "Haptics");
    // On Android a repeat index of -1 means that the pattern is not repeated.
    EXPECT_EQ(Phone().Vibrations()[0].repeat, -1);
}

TEST_F(VibratorTest, LightBuzzesWithinTheLockAreDropped) {
    struct Row {
        const char* what;
        float gap;  // seconds of game time between two light buzzes
        size_t buzzes;
    };
    // The gaps bracket the lock: 0.1 s is still inside it and 0.2 s is past it, so its length can
    // move between those two without a failing row.
    const Row rows[] = {
        {"same frame", 0, 1},
        {"0.1 s apart", 0.1f, 1},
        {"0.2 s apart", 0.2f, 2},
        {"a second apart", 1, 2},
    };
    for (const Row& row : rows) {
        Restart();
        MakeVibrator();
        Vibrator::VibratorMedium();
        // With a gap of 0 no frame runs between the two calls, so both fall at the same game time.
        if (row.gap > 0) Seconds(row.gap);
        Vibrator::VibratorMedium();
        EXPECT_EQ(CompanionCalls().size(), row.buzzes) << row.what;
    }
}

TEST_F(VibratorTest, TheDrawBuzzIgnoresTheLock) {
    MakeVibrator();
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    Vibrator::VibratorDraw();
    EXPECT_EQ(CompanionCalls(), (std::vector<Pattern>{kLightBuzz, kDrawBuzz, kDrawBuzz}));
    // The lock from the first call still holds, so the count stays at 3 instead of rising to 4.
    Vibrator::VibratorMedium();
    EXPECT_EQ(CompanionCalls().size(), 3u) << "the draw buzz neither takes nor ends the lock";
}

TEST_F(VibratorTest, TheLockRunsOnGameTime) {
    MakeVibrator();
    Vibrator::VibratorMedium();
    eng::Time::SetTimeScale(0);
    // A second passes with the clock stopped, far more than the 0.2 s that is enough to end the
    // lock when the clock runs.
    Seconds(1);
    Vibrator::VibratorMedium();
    EXPECT_EQ(CompanionCalls().size(), 1u) << "a stopped clock keeps the lock on";
    eng::Time::SetTimeScale(1);
    Seconds(0.2f);
    Vibrator::VibratorMedium();
    EXPECT_EQ(CompanionCalls().size(), 2u);
}

TEST_F(VibratorTest, OnTheDesktopTheLightBuzzIsOnlyLoggedButStillLocks) {
    VibratorAndroid::IsAndroid = false;
    MakeVibrator();
    Vibrator::VibratorMedium();
    Vibrator::VibratorMedium();
    EXPECT_TRUE(CompanionCalls().empty());
    // Two calls give one log line, which shows that the lock is checked before the message is
    // written.
    EXPECT_EQ(log.Count("Vibration: light buzz (desktop)"), 1);
    Vibrator::VibratorDraw();
    EXPECT_EQ(CompanionCalls(), std::vector<Pattern>{kDrawBuzz}) << "the draw buzz goes to the companion everywhere";
}

TEST_F(VibratorTest, WithoutTheComponentBuzzesAreDroppedAndLogged) {
    Vibrator::VibratorMedium();
    Vibrator::VibratorDraw();
    EXPECT_TRUE(Phone().Vibrations().empty());
    EXPECT_EQ(log.Count("no VibratorAndroid"), 2);
}

TEST_F(VibratorTest, TheFirstComponentOutlivesScenesAndLaterCopiesRemoveThemselves) {
    // The loader fills Next with a second component, so loading that scene is what brings the
    // duplicate into being.
    engine->SetSceneLoader([](const std::string&) { return true; },
                           [](const std::string& name, eng::Scene&) {
                               if (name == "Next") eng::GameObject::Create("VibratorAndroid")->AddComponent<VibratorAndroid>();
                               return true;
                           });
    VibratorAndroid* first = MakeVibrator();
    ASSERT_EQ(VibratorAndroid::Instance.Get(), first);

    eng::Ref<eng::GameObject> sameScene(Make("Second"));
    sameScene->AddComponent<VibratorAndroid>();
    Frames(1);
    EXPECT_FALSE(sameScene) << "a copy in the same scene";

    ASSERT_TRUE(engine->LoadSceneNow("Next"));
    Frames(1);
    EXPECT_EQ(VibratorAndroid::Instance.Get(), first);
    // No roots also means that the surviving component's object is not among those of the new
    // scene.
    EXPECT_EQ(engine->activeScene().roots().size(), 0u) << "the next scene's copy is gone";
    Vibrator::VibratorMedium();
    EXPECT_EQ(CompanionCalls().size(), 1u);
}

class VibratorButtonTest : public SettingsWorld {
protected:
    VibratorButtonTest() {
        canvas = MakeCanvas();
        on = std::make_shared<eng::Sprite>();
        off = std::make_shared<eng::Sprite>();
    }

    // Runs no frame itself, so a test can create several buttons and then start them together. The
    // positions passed in are 400 apart, which keeps the 96 high buttons from overlapping under a
    // tap.
    VibratorButton* MakeButton(const char* name, eng::Vector2 at) {
        eng::GameObject* go = Make(name, canvas->transform());
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta({160, 96});
        rt->SetAnchoredPosition(at);
        auto* image = go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>();
        auto* button = go->AddComponent<VibratorButton>();
        button->img = image;
        button->onSprite = on;
        button->offSprite = off;
        return button;
    }

    eng::Canvas* canvas;
    std::shared_ptr<eng::Sprite> on, off;
};

TEST_F(VibratorButtonTest, APressStoresTheOppositeAndOtherButtonsCatchUpWhenEnabled) {
    VibratorButton* pressed = MakeButton("BtnVibrator", {0, 200});
    VibratorButton* other = MakeButton("OtherVibrator", {0, -200});
    Frames(1);
    EXPECT_EQ(pressed->img->sprite(), on) << "vibration is on after a fresh install";
    other->gameObject()->SetActive(false);

    TapScreen(Centre(pressed));
    EXPECT_FALSE(Profile().VibratorEnable.Value());
    EXPECT_EQ(Stored("VibratorEnable"), 0);
    EXPECT_EQ(pressed->img->sprite(), off);
    EXPECT_EQ(other->img->sprite(), on) << "not shown, not refreshed";
    // Enabling alone refreshes the picture; no frame runs between this and the check.
    other->gameObject()->SetActive(true);
    EXPECT_EQ(other->img->sprite(), off);

    TapScreen(Centre(other));
    EXPECT_TRUE(Profile().VibratorEnable.Value());
    EXPECT_EQ(Stored("VibratorEnable"), 1);
    EXPECT_EQ(DesignEvents("homepage:set:vibrate"), 0) << "the stand-alone button reports nothing";
}

} // namespace
} // namespace settings_test
