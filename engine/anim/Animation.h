#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// The plain clip player: plays one clip at a time on this object and its descendants,
// without a state machine. `clip` is the default clip.
class Animation : public Behaviour {
public:
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    void Play();
    // A clip of `clips` (or the default) by the last part of its asset path.
    bool Play(const std::string& clipName);
    void Stop();
    // Back to the start of the current clip, without stopping.
    void Rewind();
    // Poses the objects at the current time now.
    void Sample();
    bool isPlaying() const { return m_playing; }
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    const AnimationClip* current() const { return m_current ? m_current.get() : clip.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Step(float dt);

    static void Describe(TypeBuilder<Animation>& t);

private:
    std::shared_ptr<AnimationClip> m_current;
    float m_time = 0;
    bool m_playing = false;
};

} // namespace eng
