/*
 * Builds sound buttons by hand on a canvas and checks that the master volume, the stored flag and
 * the picture agree after showing, tapping and toggling. MakeButton runs the frame in which a
 * button takes its state, so a test sets the flag before calling it. The two sprites are separate
 * objects, so comparing pointers tells the pictures apart.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundButton.h"
#include "tests/game/audio/SettingsWorld.h"

namespace settings_test {
namespace {

class SoundButtonTest : public SettingsWorld {
protected:
    SoundButtonTest() {
        canvas = MakeCanvas();
        on = std::make_shared<eng::Sprite>();
        off = std::make_shared<eng::Sprite>();
    }

    SoundButton* MakeButton(const char* name = "BtnSound") {
        eng::GameObject* go = Make(name, canvas->transform());
        go->AddComponent<eng::RectTransform>()->SetSizeDelta({160, 96});
        auto* image = go->AddComponent<eng::Image>();
        go->AddComponent<eng::Button>();
        auto* button = go->AddComponent<SoundButton>();
        // Picture and sprites are assigned before the frame runs, because the button uses them
        // when it takes its state.
        button->img = image;
        button->onSprite = on;
        button->offSprite = off;
        Frames(1);
        return button;
    }

    eng::Canvas* canvas;
    std::shared_ptr<eng::Sprite> on, off;
};

TEST_F(SoundButtonTest, AFreshInstallHasSoundOnAndAStoredOffSilencesTheGameOnceAButtonIsShown) {
    EXPECT_TRUE(Profile().SoundEnable.Value());
    EXPECT_EQ(Stored("SoundEnable"), 1);
    SoundButton* button = MakeButton();
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_EQ(button->img->sprite(), on);

    // Changing the flag alone does not touch the volume; it falls to 0 when a second button
    // appears and applies the flag.
    Profile().SoundEnable.SetValue(false);
    SoundButton* another = MakeButton();
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_EQ(another->img->sprite(), off);
}

TEST_F(SoundButtonTest, PressesSwitchTheMasterVolumeAndTheStoredFlagTogether) {
    SoundButton* button = MakeButton();
    TapScreen(Centre(button));
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Profile().SoundEnable.Value());
    EXPECT_EQ(Stored("SoundEnable"), 0);
    EXPECT_EQ(button->img->sprite(), off);

    TapScreen(Centre(button));
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Stored("SoundEnable"), 1);
    EXPECT_EQ(button->img->sprite(), on);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 0) << "only the settings screen reports";
}

TEST_F(SoundButtonTest, AMasterVolumeSetElsewhereIsNoStateOfTheSwitch) {
    // Toggling at 0.5 has to leave either flag value alone, so a toggle that merely inverted the
    // flag would fail in both rounds.
    for (bool flag : {false, true}) {
        Restart();
        canvas = MakeCanvas();
        Profile().SoundEnable.SetValue(flag);
        SoundButton* button = MakeButton();
        eng::AudioListener::SetVolume(0.5f);
        button->ToggleSound();
        EXPECT_EQ(eng::AudioListener::volume(), 0.5f) << flag;
        EXPECT_EQ(Profile().SoundEnable.Value(), flag);
        EXPECT_EQ(button->img->sprite(), flag ? on : off);

        // Hiding and showing applies the flag again without a frame in between, replacing 0.5 with
        // 1 or 0.
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        EXPECT_EQ(eng::AudioListener::volume(), flag ? 1.0f : 0.0f) << "showing it again brings the volume in line";
    }
}

} // namespace
} // namespace settings_test
