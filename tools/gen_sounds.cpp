// Synthesises the game's sound effects as 16-bit mono 44.1 kHz WAV files, one for every
// clip name the game plays. The output is deterministic: running it again rewrites the
// same bytes, so the committed clips can always be regenerated from this file.
//
// Build and run from the repository root (standard library only):
//   c++ -std=c++20 -O2 -o /tmp/gen_sounds tools/gen_sounds.cpp && /tmp/gen_sounds assets/AudioClip
// The argument is the output folder (default assets/AudioClip); it is created if missing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * Rate), 0.0); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A fixed-seed generator, so the noise (and the files) are the same on every run.
class Noise {
public:
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_state = 0x2545F491u;
};

// A struck bell-like tone: a few inharmonic-free partials, the upper ones dying faster,
// so the attack sparkles and the tail is a clean sine.
void AddBell(Buffer& out, double start, double hz, double decay, double gain) {
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.0, 0.2, 0.35}, {4.2, 0.08, 0.2}};
    size_t first = static_cast<size_t>(start * Rate);
    for (size_t i = first; i < out.size(); ++i) {
        double t = static_cast<double>(i - first) / Rate;
        double attack = std::min(1.0, t / 0.004);
        double sample = 0;
        for (auto& p : partials) sample += p[1] * std::sin(2 * Pi * hz * p[0] * t) * std::exp(-t / (decay * p[2]));
        out[i] += gain * attack * sample;
    }
}

// Band-passed noise whose centre glides from `fromHz` to `toHz`, under a smooth hump.
void AddWhoosh(Buffer& out, double start, double length, double fromHz, double toHz, double gain, Noise& noise) {
    double low = 0, band = 0;
    const double q = 0.9;
    size_t first = static_cast<size_t>(start * Rate);
    size_t count = static_cast<size_t>(length * Rate);
    for (size_t n = 0; n < count && first + n < out.size(); ++n) {
        double x = static_cast<double>(n) / static_cast<double>(count);
        double hz = fromHz * std::pow(toHz / fromHz, x);
        double f = 2 * std::sin(Pi * hz / Rate);
        double high = noise.Next() - low - q * band;
        band += f * high;
        low += f * band;
        double hump = std::pow(std::sin(Pi * std::pow(x, 0.7)), 2.0);
        out[first + n] += gain * hump * band;
    }
}

// A short pitched pop: a sine that drops in pitch and dies in a few milliseconds.
void AddPop(Buffer& out, double start, double fromHz, double toHz, double decay, double gain) {
    double phase = 0;
    size_t first = static_cast<size_t>(start * Rate);
    for (size_t i = first; i < out.size(); ++i) {
        double t = static_cast<double>(i - first) / Rate;
        double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.012);
        phase += 2 * Pi * hz / Rate;
        out[i] += gain * std::min(1.0, t / 0.001) * std::sin(phase) * std::exp(-t / decay);
    }
}

// Scales to a common peak and fades both ends, so no clip starts or stops with a click.
void Finish(Buffer& b, double peak) {
    double top = 0;
    for (double s : b) top = std::max(top, std::abs(s));
    if (top > 0)
        for (double& s : b) s *= peak / top;
    size_t fadeIn = std::min(b.size(), static_cast<size_t>(0.002 * Rate));
    size_t fadeOut = std::min(b.size(), static_cast<size_t>(0.03 * Rate));
    for (size_t i = 0; i < fadeIn; ++i) b[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
}

Buffer ButtonClick() {
    Buffer b = Silence(0.1);
    AddPop(b, 0, 1500, 720, 0.018, 1.0);
    Noise noise;
    for (size_t i = 0; i < static_cast<size_t>(0.003 * Rate); ++i) b[i] += 0.25 * noise.Next();
    Finish(b, 0.6);
    return b;
}

Buffer PageSlide() {
    Buffer b = Silence(0.35);
    Noise noise;
    AddWhoosh(b, 0, 0.35, 450, 3800, 1.0, noise);
    Finish(b, 0.5);
    return b;
}

Buffer CarSelect() {
    Buffer b = Silence(0.32);
    AddPop(b, 0, 2200, 1100, 0.006, 0.5);
    AddBell(b, 0.0, NoteHz(88), 0.09, 0.6);  // E6
    AddBell(b, 0.06, NoteHz(95), 0.12, 0.7); // B6
    Finish(b, 0.6);
    return b;
}

Buffer SkinUnlockSelect() {
    Buffer b = Silence(0.6);
    Noise noise;
    AddWhoosh(b, 0, 0.4, 1200, 6000, 0.25, noise);
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) AddBell(b, 0.05 * i, NoteHz(notes[i]), 0.18 + 0.03 * i, 0.5);
    Finish(b, 0.6);
    return b;
}

Buffer CarRewardGet() {
    Buffer b = Silence(1.0);
    const int lead[] = {79, 84, 88}; // G5 C6 E6
    for (int i = 0; i < 3; ++i) AddBell(b, 0.08 * i, NoteHz(lead[i]), 0.14, 0.55);
    for (int note : {84, 88, 91, 96}) AddBell(b, 0.26, NoteHz(note), 0.28, 0.35); // C major, held
    Noise noise;
    AddWhoosh(b, 0.2, 0.45, 2000, 7000, 0.15, noise);
    Finish(b, 0.65);
    return b;
}

// A soft two-note "uh-oh": a low pop falling a minor third, short enough not to scold.
Buffer WrongMark() {
    Buffer b = Silence(0.34);
    AddPop(b, 0.0, 520, 330, 0.07, 0.8);
    AddPop(b, 0.12, 440, 262, 0.09, 0.8);
    Finish(b, 0.55);
    return b;
}

// A light rising sparkle, as of a bulb switching on.
Buffer HintOpen() {
    Buffer b = Silence(0.45);
    Noise noise;
    AddWhoosh(b, 0, 0.25, 1500, 5000, 0.12, noise);
    const int notes[] = {81, 86, 90}; // A5 D6 F#6
    for (int i = 0; i < 3; ++i) AddBell(b, 0.05 + 0.06 * i, NoteHz(notes[i]), 0.12, 0.45);
    Finish(b, 0.5);
    return b;
}

// Coins dropping into the counter: a few quick metallic clinks, the last one ringing.
Buffer CoinLand() {
    Buffer b = Silence(0.5);
    const double at[] = {0.0, 0.05, 0.09, 0.14};
    for (double t : at) AddBell(b, t, NoteHz(96), 0.05, 0.4);  // C7
    AddBell(b, 0.14, NoteHz(100), 0.2, 0.5);                    // E7
    Finish(b, 0.55);
    return b;
}

Buffer LevelComplete() {
    Buffer b = Silence(1.0);
    const int arpeggio[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) AddBell(b, 0.1 * i, NoteHz(arpeggio[i]), 0.22, 0.6);
    AddBell(b, 0.42, NoteHz(84), 0.22, 0.45);
    AddBell(b, 0.42, NoteHz(91), 0.22, 0.35); // G6 over the last C: an open fifth to finish
    Finish(b, 0.65);
    return b;
}

void Put16(std::ofstream& out, uint16_t v) {
    char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        char c = static_cast<char>((v >> (8 * i)) & 0xFF);
        out.write(&c, 1);
    }
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, Rate);
    Put32(out, Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (double s : b) {
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? argv[1] : "assets/AudioClip";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::pair<const char*, std::function<Buffer()>> clips[] = {
        {"按钮", ButtonClick},
        {"page_slide", PageSlide},
        {"car_select", CarSelect},
        {"skin_unlock_select", SkinUnlockSelect},
        {"car_reward_get", CarRewardGet},
        {"level_complete", LevelComplete},
        {"wrong_mark", WrongMark},
        {"hint_open", HintOpen},
        {"coin_land", CoinLand},
    };
    int failed = 0;
    for (auto& [name, make] : clips) {
        Buffer b = make();
        std::filesystem::path file = dir / (std::string(name) + ".wav");
        if (WriteWav(file, b)) {
            std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(b.size()) / Rate);
        } else {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
