#include <cstdint>
#include <cstdlib>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

// Plays the game headless with its sound going through SDL's disk audio driver, which writes the
// mixed output (signed 16-bit samples) into a file, and reads what was heard.
class SoundOutputTest : public LevelRun {
protected:
    struct Heard {
        RunResult run;
        size_t samples = 0;
        int loudest = 0;
    };

    Heard Play(const std::string& script, const std::string& recording) {
        std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        fs::path raw = dir / recording;
        Heard h;
        h.run = RunGame("--headless --sound --data-dir " + (dir / "data").string() + " --script " + file,
                        "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string());
        std::ifstream in(raw, std::ios::binary);
        for (char b[2]; in.read(b, 2);) {
            int16_t v = static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
            h.loudest = std::max(h.loudest, std::abs(static_cast<int>(v)));
            ++h.samples;
        }
        return h;
    }
};

// A new player hears the tap that ends the intro; once sound is switched off, the next start is
// silent from its first frame, taps included.
TEST_F(SoundOutputTest, ATapIsHeardWithSoundOnAndNothingIsHeardWithItOff) {
    Heard on = Play(
        "wait 1.5\ntap 0 0\nwait 1\n"
        "expect setting SoundEnable 1\n"
        "tap-ui GameScreen/BtnSetting\nwait 0.6\ntap-ui SettingScreen/BtnSound\nwait 0.3\n"
        "expect setting SoundEnable 0\n",
        "on.raw");
    ASSERT_EQ(on.run.status, 0) << on.run.output;
    ASSERT_GT(on.samples, 44100u) << "a second of sound was recorded\n" << on.run.output;
    EXPECT_GT(on.loudest, 1000);

    Heard off = Play("wait 1.5\ntap-ui GameScreen/BtnSetting\nwait 0.6\ntap-ui SettingScreen/BtnClose\nwait 1\n"
                     "expect setting SoundEnable 0\n",
                     "off.raw");
    ASSERT_EQ(off.run.status, 0) << off.run.output;
    ASSERT_GT(off.samples, 44100u) << off.run.output;
    EXPECT_EQ(off.loudest, 0);
}

} // namespace
} // namespace content_test
