/*
 * Runs audio sources through SDL_mixer, with a driver that does not exist and with SDL's dummy
 * driver, and checks the fallback to silence, channel use and sounds that end by themselves. The
 * driver name has to be in the environment before Audio::UseMixer opens the device. The backend
 * choice is global, so the fixture undoes it after the test.
 */
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioWorld.h"

namespace eng::test {
namespace {

// Runs SDL_mixer on SDL's named audio driver for one test, then goes back to silence.
class MixerBackendTest : public AudioWorld {
protected:
    void UseDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    // Runs before the base class destructor, so the mixer is let go while the test world still
    // exists. It also runs after a skipped or failed test.
    ~MixerBackendTest() override {
        Audio::UseSilent();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerBackendTest, WithoutASoundDeviceTheGameStaysSilentAndSaysSoOnce) {
    UseDriver("no-such-driver");
    LogCapture log;
    EXPECT_FALSE(Audio::UseMixer());
    EXPECT_FALSE(Audio::IsMixerActive());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("silently"));
    // The sound still starts and ends on time, because the silent backend keeps counting after the
    // mixer fails to open.
    AudioSource* source = MakeSource(MakeClip("beep", 0.2f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerBackendTest, PlaysStopsAndAddsChannelsOnTheMixer) {
    UseDriver("dummy");
    if (!Audio::UseMixer()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    AudioListener::SetVolume(0.5f);
    std::vector<AudioSource*> sources;
    // More sounds at once than the mixer starts with channels for.
    for (int i = 0; i < 12; ++i) {
        sources.push_back(MakeSource(MakeClip("hum", 1), true));
        sources.back()->Play();
    }
    // A source that got no channel would report that it is not playing.
    for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(sources[0]->outputVolume(), 0.5f);
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());

    // Going silent stops what the mixer was playing; the sources can play again.
    Audio::UseSilent();
    EXPECT_FALSE(sources[0]->isPlaying());
    sources[0]->Play();
    EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(MixerBackendTest, AMixerSoundEndsOnItsOwnAndFreesItsChannelForTheNext) {
    UseDriver("dummy");
    if (!Audio::UseMixer()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    AudioSource* first = MakeSource(MakeClip("tick", 0.05f));
    first->Play();
    EXPECT_TRUE(first->isPlaying());
    // The mixer plays in real time, so this sleeps and polls where other tests step frames. It
    // gives up after 200 x 10 ms, about 2 seconds, for a clip of 0.05.
    for (int i = 0; i < 200 && first->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(first->isPlaying());
    AudioSource* next = MakeSource(MakeClip("hum", 1), true);
    next->Play();
    EXPECT_TRUE(next->isPlaying());
    // The finished source must not take the new sound for its own, even if that sound reuses its
    // channel.
    EXPECT_FALSE(first->isPlaying());
}

} // namespace
} // namespace eng::test
