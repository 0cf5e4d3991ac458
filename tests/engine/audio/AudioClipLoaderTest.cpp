/*
 * Checks what Resources::Load<AudioClip> hands back for a real clip, an 8-bit stereo file, damaged
 * or absent files and an Ogg file. A test that needs its own file writes it into a scratch folder
 * and points the resource root there before it loads. The root is static state that outlasts a
 * test, so the fixture puts it back and deletes the folder on the way out.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "tests/engine/audio/AudioWorld.h"

namespace eng::test {
namespace {

// Clips from the game's own assets folder and from files each test writes.
class AudioClipLoaderTest : public AudioWorld {
protected:
    AudioClipLoaderTest() {
        // The process id keeps test processes that run at the same time out of each other's files.
        scratch = std::filesystem::temp_directory_path() / ("bt-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "AudioClip");
    }
    ~AudioClipLoaderTest() override {
        Resources::SetRoot("assets");
        std::filesystem::remove_all(scratch);
    }
    static std::string GameAssets() {
        const char* env = std::getenv("BT_ASSETS");
        return env ? env : "assets";
    }
    // A PCM WAV file with the given layout; 8-bit samples are unsigned, 16-bit signed.
    void WriteWav(const std::string& path, int channels, int frequency, int bits, const std::vector<int>& samples) {
        std::ofstream out(scratch / path, std::ios::binary);
        // Writes the low byte first, as WAV requires: 44100 is 0xAC44, so four bytes come out as
        // 44 AC 00 00.
        auto put = [&](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        uint32_t data = static_cast<uint32_t>(samples.size() * bits / 8);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk
        // and 8 for the data header make 36.
        put(36 + data, 4);
        out.write("WAVEfmt ", 8);
        put(16, 4);
        put(1, 2);
        put(channels, 2);
        put(frequency, 4);
        put(frequency * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        out.write("data", 4);
        put(data, 4);
        for (int s : samples) put(static_cast<uint32_t>(s), bits / 8);
    }
    std::filesystem::path scratch;
};

TEST_F(AudioClipLoaderTest, AGeneratedClipLoadsWithItsLayoutLengthAndName) {
    Resources::SetRoot(GameAssets());
    auto clip = Resources::Load<AudioClip>("AudioClip/按钮");
    ASSERT_TRUE(clip) << "run through ctest, or set BT_ASSETS to the assets folder";
    EXPECT_EQ(clip->name(), "按钮");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-3);
    // For a mono clip the two are equal; samples() counts per channel, as the stereo test shows
    // with 2 against 4 stored values.
    EXPECT_EQ(static_cast<size_t>(clip->samples()), clip->data().size());
    auto loudest = std::max_element(clip->data().begin(), clip->data().end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 8000);
    EXPECT_EQ(Resources::Load<AudioClip>("AudioClip/按钮.wav")->length(), clip->length());
}

TEST_F(AudioClipLoaderTest, OtherPcmLayoutsBecome16BitAtTheirOwnRateAndChannels) {
    // Two stereo frames of 8-bit audio: full up, silence, full down, silence.
    WriteWav("AudioClip/stereo8.wav", 2, 22050, 8, {255, 128, 0, 128});
    Resources::SetRoot(scratch.string());
    auto clip = Resources::Load<AudioClip>("AudioClip/stereo8");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2);
    ASSERT_EQ(clip->data().size(), 4u);
    // Silence is 128 in 8-bit audio, so widening by (v - 128) * 256 turns 255 into 32512 and 0
    // into -32768. The bounds leave room for a slightly different scaling.
    EXPECT_GT(clip->data()[0], 32000);
    EXPECT_EQ(clip->data()[1], 0);
    EXPECT_LT(clip->data()[2], -32000);
    EXPECT_NEAR(clip->length(), 2.0f / 22050, 1e-7);
}

TEST_F(AudioClipLoaderTest, ABrokenOrMissingFileIsALoggedNullNotACrash) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Load reads it.
    std::ofstream(scratch / "AudioClip/broken.wav") << "RIFF but not really a wave file";
    Resources::SetRoot(scratch.string());
    for (const char* path : {"AudioClip/broken", "AudioClip/absent"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load<AudioClip>(path));
        EXPECT_TRUE(log.Contains(path));
    }
}

TEST_F(AudioClipLoaderTest, AnOggClipNeedsTheMixer) {
    std::ofstream(scratch / "AudioClip/theme.ogg") << "OggS";
    Resources::SetRoot(scratch.string());
    LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>("AudioClip/theme"));
    EXPECT_TRUE(log.Contains("SDL_mixer"));
}

} // namespace
} // namespace eng::test
