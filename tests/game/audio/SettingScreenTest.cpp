/*
 * Opens the settings screen from its prefab under a canvas and checks it against the stored
 * profile flags, the master volume, the analytics events and the drawn picture. Tests set the
 * profile first, because Open runs the frame in which the screen takes its state, and then act by
 * tapping at the centre of named parts. Results are read from the screen's fields and through
 * child paths such as BtnSound/Switch/Knob, so renaming a child in the prefab breaks these tests.
 * A second fixture adds translations, whose manager is static and has to be reset afterwards.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/audio/SettingScreen.h"
#include "tests/game/audio/SettingsWorld.h"

namespace settings_test {
namespace {

// Resting x of the knob at either end of its track. The tests compare these exactly, so a slide
// has to finish on the value itself and not merely near it.
constexpr float kKnobOn = 33, kKnobOff = -33;

class SettingScreenTest : public SettingsWorld {
protected:
    SettingScreenTest() {
        canvas = MakeCanvas();
        // Pictures are drawn only when a test reads them.
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
    }

    // Returns null after a recorded failure when the prefab does not load, so callers assert on
    // the result before using it. One frame is enough for volume and pictures to match the flags;
    // tests that read the knobs allow more time.
    SettingScreen* Open() {
        auto prefab = eng::Resources::LoadPrefab("prefabs/screens/SettingScreen");
        EXPECT_TRUE(prefab);
        if (!prefab) return nullptr;
        eng::GameObject* go = eng::Instantiate(*prefab, canvas->transform());
        Frames(1);
        return go->GetComponent<SettingScreen>();
    }
    // The path is relative to the screen's root. A wrong path is recorded as a failure without
    // ending the test, so the result is usable only for children the prefab really has.
    static eng::RectTransform* Part(SettingScreen* screen, const char* path) {
        eng::Transform* t = screen->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return static_cast<eng::RectTransform*>(t);
    }
    static float KnobX(SettingScreen* screen, const char* button) {
        return Part(screen, (std::string(button) + "/Switch/Knob").c_str())->anchoredPosition().x;
    }
    void Press(SettingScreen* screen, const char* button) { TapScreen(Centre(Part(screen, button))); }

    eng::Canvas* canvas;
};

TEST_F(SettingScreenTest, OpensOnTheStoredFlagsWithTheKnobsAtRest) {
    struct Row {
        const char* what;
        std::optional<bool> sound, vibration;  // none: as a fresh install has them
        bool soundShown, vibrationShown;
    };
    const Row rows[] = {
        {"fresh install", std::nullopt, std::nullopt, true, true},
        {"sound on, vibration off", true, false, true, false},
        {"both on", true, true, true, true},
        {"both off", false, false, false, false},
    };
    for (const Row& row : rows) {
        // Restart is followed by the constructor's own steps, because the next screen needs a new
        // canvas as its parent.
        Restart();
        canvas = MakeCanvas();
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        // The flags are written before Open, since the screen reads them when it appears. An empty
        // optional writes nothing and leaves the default in place.
        if (row.sound) Profile().SoundEnable.SetValue(*row.sound);
        if (row.vibration) Profile().VibratorEnable.SetValue(*row.vibration);
        ASSERT_EQ(eng::AudioListener::volume(), 1.0f) << "full volume until a switch is shown";

        SettingScreen* screen = Open();
        ASSERT_TRUE(screen) << row.what;
        EXPECT_EQ(SettingScreen::Instance.Get(), screen);
        EXPECT_EQ(eng::AudioListener::volume(), row.soundShown ? 1.0f : 0.0f) << row.what;
        EXPECT_EQ(screen->SoundImage->sprite(), row.soundShown ? screen->SoundOnSprite : screen->SoundOffSprite) << row.what;
        EXPECT_EQ(screen->VibratorImage->sprite(), row.vibrationShown ? screen->VibratorOnSprite : screen->VibratorOffSprite)
            << row.what;
        Seconds(0.5f);
        EXPECT_EQ(KnobX(screen, "BtnSound"), row.soundShown ? kKnobOn : kKnobOff) << row.what;
        EXPECT_EQ(KnobX(screen, "BtnVibrator"), row.vibrationShown ? kKnobOn : kKnobOff) << row.what;
    }
}

TEST_F(SettingScreenTest, TheSwitchesFlipStoreAndReportWhenPressed) {
    Profile().SoundEnable.SetValue(false);
    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);

    Press(screen, "BtnSound");
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(Profile().SoundEnable.Value());
    EXPECT_EQ(Stored("SoundEnable"), 1);
    EXPECT_EQ(screen->SoundImage->sprite(), screen->SoundOnSprite);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 1);
    // Read straight after the press, so only a move away from -33 is expected here; the exact end
    // position is checked 0.3 s later.
    EXPECT_GT(KnobX(screen, "BtnSound"), kKnobOff) << "the knob is on its way";
    Seconds(0.3f);
    EXPECT_EQ(KnobX(screen, "BtnSound"), kKnobOn);

    Press(screen, "BtnVibrator");
    EXPECT_FALSE(Profile().VibratorEnable.Value());
    EXPECT_EQ(Stored("VibratorEnable"), 0);
    EXPECT_EQ(screen->VibratorImage->sprite(), screen->VibratorOffSprite);
    EXPECT_EQ(DesignEvents("homepage:set:vibrate"), 1);
    Seconds(0.3f);
    EXPECT_EQ(KnobX(screen, "BtnVibrator"), kKnobOff);

    Press(screen, "BtnSound");
    EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
    EXPECT_EQ(Stored("SoundEnable"), 0);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 2);
    EXPECT_EQ(DesignEvents("homepage:set:vibrate"), 1);
}

TEST_F(SettingScreenTest, AMasterVolumeSetElsewhereOnlyGetsTheReport) {
    Profile().SoundEnable.SetValue(false);
    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);
    // Set after Open, which would otherwise overwrite it with 0 or 1 from the flag. At 0.5 the
    // volume is neither on nor off, so the press changes no flag, picture or knob, yet the event
    // is still counted.
    eng::AudioListener::SetVolume(0.5f);
    Press(screen, "BtnSound");
    EXPECT_EQ(eng::AudioListener::volume(), 0.5f);
    EXPECT_FALSE(Profile().SoundEnable.Value());
    EXPECT_EQ(screen->SoundImage->sprite(), screen->SoundOffSprite);
    EXPECT_EQ(DesignEvents("homepage:set:sound"), 1);
    EXPECT_EQ(KnobX(screen, "BtnSound"), kKnobOff) << "the knob stays put";
}

TEST_F(SettingScreenTest, ClosingRemovesTheScreenAndRestartsTheClock) {
    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);
    eng::Ref<eng::GameObject> root(screen->gameObject());
    // A stopped clock gives the last check its meaning: a scale of 1 afterwards has to come from
    // closing the screen.
    eng::Time::SetTimeScale(0);
    Press(screen, "BtnClose");
    Frames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(SettingScreen::Instance);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(SettingScreenTest, TheBackdropKeepsPressesFromWhatLiesBelow) {
    // Created before the screen, so it is an earlier sibling under the canvas and lies beneath it.
    // A tap that got through would raise clicks.
    eng::GameObject* below = Make("LevelButton", canvas->transform());
    below->AddComponent<eng::RectTransform>()->SetSizeDelta({720, 1280});
    below->AddComponent<eng::Image>();
    int clicks = 0;
    below->AddComponent<eng::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);

    TapScreen({40, 40});
    TapScreen(Centre(Part(screen, "Card")) + eng::Vector2(0, -240));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(SettingScreen::Instance) << "only the close button closes it";
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error here.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(eng::Resources::Root() + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingScreenTextTest : public SettingScreenTest {
protected:
    // Runs even after a test that stopped at a failed assertion, so added sources and the Russian
    // setting do not reach the next test.
    ~SettingScreenTextTest() override {
        eng::LocalizationManager::ClearSources();
        eng::LocalizationManager::SetCurrentLanguage("English");
    }
};

TEST_F(SettingScreenTextTest, EveryLabelIsTranslatedIntoEveryLanguage) {
    auto source = std::make_shared<eng::LanguageSource>();
    ASSERT_TRUE(source->ImportCSV(ReadAsset("i18n/settings.csv"), ';'));
    eng::LocalizationManager::AddSource(source);

    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);
    auto terms = screen->GetComponentsInChildren<eng::Localize>();
    // The exact count keeps the loop below from passing on an empty list. Three terms in three
    // languages make nine lookups.
    ASSERT_EQ(terms.size(), 3u);
    for (auto* localize : terms)
        for (const char* language : {"English", "Chinese", "Russian"}) {
            auto text = eng::LocalizationManager::GetTranslation(localize->Term, language);
            ASSERT_TRUE(text) << localize->Term << " in " << language;
            EXPECT_FALSE(text->empty()) << localize->Term << " in " << language;
        }

    eng::LocalizationManager::SetCurrentLanguage("Russian");
    eng::LocalizationManager::LocalizeAll();
    EXPECT_EQ(Part(screen, "Card/Header/Title")->GetComponent<eng::Text>()->text(), "Настройки");
    EXPECT_EQ(Part(screen, "BtnSound/Label")->GetComponent<eng::Text>()->text(), "Звук");
    EXPECT_EQ(Part(screen, "BtnVibrator/Label")->GetComponent<eng::Text>()->text(), "Вибрация");
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance, a green
// track's red value of 0x4c (76) may read from 64 to 88, far from the grey track's 185.
bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Rgb(eng::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The screen as the player sees it over the home background; the pictures are saved next to
// the test's temporary files for a look.
TEST_F(SettingScreenTest, TheSwitchesShowTheirStateOnScreen) {
    const eng::Color32 green{0x4c, 0xc3, 0x6b, 255}, grey{0xb9, 0xb4, 0xcc, 255};
    // Home background under the backdrop's #1b1530 at 70 %.
    const eng::Color32 dimmed{92, 86, 110, 255};
    auto* camera = Make("Main Camera")->AddComponent<eng::Camera>();
    camera->SetBackgroundColor(eng::Color32{0xf3, 0xef, 0xff, 255}.ToColor());
    SettingScreen* screen = Open();
    ASSERT_TRUE(screen);
    Seconds(0.3f);

    eng::RenderSystem& rs = eng::RenderSystem::Get();
    // A point of each track above its knob.
    auto track = [&](const char* button) {
        eng::Vector2 p = Centre(Part(screen, (std::string(button) + "/Switch").c_str())) + eng::Vector2(0, 37);
        return rs.ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    ASSERT_TRUE(rs.SaveScreenshot((dir / "SettingScreen_fresh.png").string()));
    EXPECT_TRUE(Near(track("BtnSound"), green)) << Rgb(track("BtnSound"));
    EXPECT_TRUE(Near(track("BtnVibrator"), green)) << Rgb(track("BtnVibrator"));
    EXPECT_TRUE(Near(rs.ReadPixel(20, 20), dimmed)) << Rgb(rs.ReadPixel(20, 20));

    // Both switches start on in a fresh install, so one press each turns them off and their tracks
    // from green to grey.
    Press(screen, "BtnSound");
    Press(screen, "BtnVibrator");
    Seconds(0.3f);
    ASSERT_TRUE(rs.SaveScreenshot((dir / "SettingScreen_toggled.png").string()));
    EXPECT_TRUE(Near(track("BtnSound"), grey)) << Rgb(track("BtnSound"));
    EXPECT_TRUE(Near(track("BtnVibrator"), grey)) << Rgb(track("BtnVibrator"));
}

} // namespace
} // namespace settings_test
