#pragma once

namespace eng {

// The master volume, applied on top of every source's own volume (1 by default, for
// each engine run). The game's sound switch sets it to 0 or 1.
class AudioListener {
public:
    static float volume();
    // Clamped to 0..1; sounds already playing change at once.
    static void SetVolume(float volume);
};

} // namespace eng
