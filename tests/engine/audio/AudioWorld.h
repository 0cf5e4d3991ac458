/*
 * Shared fixture for the audio tests, which builds clips of silence of a chosen length and sources
 * that hold them.
 */
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A test world with the audio types registered; sounds go to the silent backend.
class AudioWorld : public TestWorld {
protected:
    AudioWorld() { RegisterAudioTypes(); }

    static std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds, int frequency = 44100) {
        // Rounding keeps a float product just below a whole number from losing a sample; 0.1
        // seconds at 44100 gives 4410.
        return std::make_shared<AudioClip>(name, 1, frequency, std::vector<int16_t>(static_cast<size_t>(std::lround(seconds * frequency))));
    }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = Make("Source")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }
};

} // namespace eng::test
