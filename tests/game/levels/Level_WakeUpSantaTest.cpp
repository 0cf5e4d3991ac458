#include "game/levels/Level_WakeUpSanta.h"

#include "engine/render/Sprite.h"
#include "engine/services/PhoneBridgeStandIn.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

std::shared_ptr<eng::Sprite> Pixel(uint8_t v) { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, v)); }

// The cast to a reference throws std::bad_cast if another bridge is current, so a test stops there
// and does not run against the wrong phone.
eng::PhoneBridgeStandIn& Phone() { return dynamic_cast<eng::PhoneBridgeStandIn&>(eng::PhoneBridge::Current()); }

// Santa asleep, the phone's volume keys heard by a VolumeButtons component bound to the
// level, three sound waves that show one per press, and an on-screen key.
class Level_WakeUpSantaTest : public tap_test::TapWorld {
protected:
    Level_WakeUpSantaTest() { MakeLevel(); }
    // One test takes the volume keys away; this restores them even when that test fails, or the
    // next fixture would start on a phone without keys.
    ~Level_WakeUpSantaTest() override { Phone().SetHasVolumeKeys(true); }

    void MakeLevel() {
        // A test may call MakeLevel again after the constructor did, so the earlier level goes
        // first and a single one stays in play.
        if (level) engine->DestroyImmediate(level->gameObject());
        level = Make("Level")->AddComponent<Level_WakeUpSanta>();
        host->level = level->gameObject();
        level->spriteRenderer = Make("Santa", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->spriteRenderer->SetSprite(sleeping);
        level->SleepSprite2 = stirring;
        level->WakeSprite = awake;
        for (const char* name : {"Wave1", "Wave2", "Wave3"}) level->PressMarks.push_back(Make(name, level->transform()));
        level->OnScreenKey = Make("OnScreenKey", level->transform());
        level->RightPos = Make("RightPos", level->transform())->transform();
        keys = Make("SantaVolumeKeys", level->transform())->AddComponent<VolumeButtons>();
        // The listener captures the fixture and reads level when the event fires, so it reaches
        // whichever level is current.
        keys->OnVolumeButtonEvent.AddListener(
            [this](VolumeButtonsEventType e, eng::Ref<VolumeButtons> from) { level->HandleVolumeButton(e, from); });
        // The fields must be filled before this frame, since the tests read the level's starting
        // state right after it.
        Frames(1);
    }

    int WavesShown() const {
        int n = 0;
        for (auto& w : level->PressMarks) n += w->activeSelf();
        return n;
    }

    // The sprites are compared by pointer, so three separate objects are needed. As member
    // initialisers they exist before the constructor body calls MakeLevel.
    std::shared_ptr<eng::Sprite> sleeping = Pixel(1), stirring = Pixel(2), awake = Pixel(3);
    Level_WakeUpSanta* level = nullptr;
    VolumeButtons* keys = nullptr;
};

TEST_F(Level_WakeUpSantaTest, TwoUpsAndADownDoNotWakeHimTheThirdUpDoes) {
    EXPECT_EQ(WavesShown(), 0);
    EXPECT_FALSE(level->OnScreenKey->activeSelf()) << "this phone has volume keys";
    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    // Down and Mute neither add to the count nor reset it: Up, Down, Up, Mute leaves 2.
    Phone().RaiseVolumeKey(eng::VolumeKey::Down);
    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    Phone().RaiseVolumeKey(eng::VolumeKey::Mute);
    Frames(2);
    EXPECT_EQ(level->count(), 2);
    EXPECT_EQ(WavesShown(), 2);
    EXPECT_FALSE(level->succ());
    EXPECT_EQ(level->spriteRenderer->sprite(), sleeping);

    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    Frames(2);
    EXPECT_TRUE(level->succ());
    EXPECT_EQ(WavesShown(), 3);
    EXPECT_EQ(level->spriteRenderer->sprite(), stirring);
    // Santa still stirs 0.7 s on, is awake by 0.8 s, and the right mark is there by 1.1 s.
    Seconds(0.7f);
    EXPECT_EQ(level->spriteRenderer->sprite(), stirring);
    Seconds(0.1f);
    EXPECT_EQ(level->spriteRenderer->sprite(), awake);
    EXPECT_TRUE(MarksUnder(level->gameObject(), "RightTip").empty());
    Seconds(0.3f);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
    EXPECT_FALSE(level->IsSucc()) << "the win goes straight to the game flow";

    Phone().RaiseVolumeKey(eng::VolumeKey::Up);
    Frames(2);
    EXPECT_EQ(level->count(), 3) << "nothing counts once he is awake";
}

TEST_F(Level_WakeUpSantaTest, WithoutVolumeKeysTheOnScreenKeyShowsAndCountsTheSame) {
    // The constructor has already built a level for a phone with keys, so the flag is changed
    // first and the level is then built anew.
    Phone().SetHasVolumeKeys(false);
    MakeLevel();
    EXPECT_TRUE(level->OnScreenKey->activeSelf());
    for (int i = 0; i < 3; ++i) level->OnClickAudioButton();
    EXPECT_TRUE(level->succ());
}

TEST_F(Level_WakeUpSantaTest, DecoysEarnTheWrongMarkAndNothingCountsOutOfPlay) {
    level->OnClick();
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
    // With gaming off, the decoy click, the volume event and the on-screen key are each ignored:
    // the count stays 0 and the single mark comes from the click before.
    host->gaming = false;
    level->OnClick();
    level->HandleVolumeButton(VolumeButtonsEventType::VolumeUp, keys);
    level->OnClickAudioButton();
    EXPECT_EQ(level->count(), 0);
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
}

} // namespace
