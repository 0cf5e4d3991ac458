/*
 * Drives AudioSource on the silent backend, where a sound's progress follows the frames the test
 * runs and not a device. The usual path is to make a source with a generated clip, call Play, step
 * the engine by seconds or frames, then read isPlaying, time and outputVolume. The master volume
 * in AudioListener is static and shared by the sources, so tests that change it also show how it
 * combines with a source's own volume and that a restart resets it.
 */
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioWorld.h"

namespace eng::test {
namespace {

using AudioSourceTest = AudioWorld;

TEST_F(AudioSourceTest, ASoundEndsOnceItsClipLengthOfRealTimeHasPassed) {
    struct Row {
        float length;
        float timeScale;
    };
    // A paused or slowed game does not stretch sounds: they follow real time.
    for (Row row : {Row{0.1f, 1}, Row{0.5f, 1}, Row{1.0f, 1}, Row{0.5f, 0}, Row{0.5f, 0.25f}}) {
        SCOPED_TRACE(::testing::Message() << "length " << row.length << ", time scale " << row.timeScale);
        Restart();
        Time::SetTimeScale(row.timeScale);
        AudioSource* source = MakeSource(MakeClip("beep", row.length));
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), 0);
        // Stops two frames of 1/60 second short of the end, then runs three more to cross it. For
        // 0.1 seconds that is 4 frames (0.067) with the sound still on, then 7 frames (0.117) with
        // it over.
        Seconds(row.length - 2.0f / 60.0f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), row.length - 2.0f / 60.0f, 1e-3);
        Frames(3);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), 0);
    }
}

// The two waits add up to 0.8 seconds, more than the 0.5 second clip. Only a second Play that
// resets the position leaves the sound running at 0.4.
TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource(MakeClip("beep", 0.5f));
    source->Play();
    Seconds(0.4f);
    source->Play();
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-3);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
    AudioSource* source = MakeSource(MakeClip("hum", 0.25f), true);
    source->Play();
    Seconds(2.1f);
    EXPECT_TRUE(source->isPlaying());
    // Eight full rounds of 0.25 make 2.0 seconds, which leaves the position 0.1 into the ninth.
    EXPECT_NEAR(source->time(), 0.1f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrANewClipStopsTheSound) {
    const std::vector<std::pair<const char*, std::function<void(AudioSource*)>>> ways = {
        {"disable", [](AudioSource* s) { s->SetEnabled(false); }},
        {"deactivate", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"new clip", [](AudioSource* s) { s->SetClip(MakeClip("other", 1)); }},
    };
    for (auto& [what, stop] : ways) {
        SCOPED_TRACE(what);
        // The clip loops, so it cannot have stopped by reaching its end.
        AudioSource* source = MakeSource(MakeClip("hum", 1), true);
        source->Play();
        stop(source);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->outputVolume(), 0);
    }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndSaysWhy) {
    AudioSource* source = MakeSource(MakeClip("beep", 1));
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
}

// A missing clip is a quiet no-op, unlike a disabled source, which logs a message.
TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    AudioSource* source = MakeSource(nullptr);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnTheFirstEnableOnly) {
    GameObject* go = Make("Source");
    // The object is inactive while the component is added, so the clip is in place before the
    // first enable. On an active object the enable would come before SetClip and find nothing to
    // play.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(MakeClip("beep", 0.2f));
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Lets the 0.2 second clip run out first, so that a sound heard after the re-enable could only
    // be a new start.
    Seconds(0.3f);
    ASSERT_FALSE(source->isPlaying());
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());

    GameObject* quiet = Make("Quiet");
    quiet->SetActive(false);
    auto* off = quiet->AddComponent<AudioSource>();
    off->SetPlayOnAwake(false);
    off->SetClip(MakeClip("beep", 0.2f));
    quiet->SetActive(true);
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSourceTest, TheHeardLevelIsTheSourceVolumeTimesTheMasterVolume) {
    struct Row {
        float source, master, heard;
    };
    // The last two rows go out of range: a source volume of 1.5 counts as 1 and -1 counts as 0.
    // Inside the range it is a plain product, such as 0.8 x 0.25 = 0.2.
    for (Row row : {Row{1, 1, 1}, Row{0.5f, 1, 0.5f}, Row{0.5f, 0.5f, 0.25f}, Row{1, 0, 0}, Row{0.8f, 0.25f, 0.2f},
                    Row{1.5f, 1, 1}, Row{-1, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << row.source << " x " << row.master);
        AudioListener::SetVolume(row.master);
        AudioSource* source = MakeSource(MakeClip("hum", 1), true);
        source->SetVolume(row.source);
        source->Play();
        EXPECT_FLOAT_EQ(source->outputVolume(), row.heard);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, VolumeChangesReachASoundAlreadyPlaying) {
    AudioSource* a = MakeSource(MakeClip("hum", 1), true);
    AudioSource* b = MakeSource(MakeClip("hum", 1), true);
    a->SetVolume(0.5f);
    a->Play();
    b->Play();
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(a->outputVolume(), 0);
    EXPECT_FLOAT_EQ(b->outputVolume(), 0);
    // Muting must not overwrite the sources' own volumes: back at 0.5, the first gives 0.5 x 0.5 =
    // 0.25 and the second 1 x 0.5 = 0.5.
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(a->outputVolume(), 0.25f);
    EXPECT_FLOAT_EQ(b->outputVolume(), 0.5f);
    a->SetVolume(1);
    EXPECT_FLOAT_EQ(a->outputVolume(), 0.5f);
}

TEST_F(AudioSourceTest, EachEngineRunStartsAtFullMasterVolume) {
    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    // The volume is static, so without a reset at startup the 0 set above would silence the next
    // run.
    Restart();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioSource* source = MakeSource(MakeClip("hum", 1), true);
    source->Play();
    EXPECT_FLOAT_EQ(source->outputVolume(), 1);
}

TEST_F(AudioSourceTest, TheMasterVolumeStaysWithin0And1) {
    AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::SetVolume(-2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

} // namespace
} // namespace eng::test
