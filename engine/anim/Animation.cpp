/*
 * Plays one clip at a time on its game object. While enabled, the component is listed with the
 * animation system; Play chooses the clip and the starting time, and Step moves the time on, fires
 * the events passed and then applies the pose. The current clip, the time and the playing flag are
 * shared by all of these.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {
// The file name without folder and extension: "anims/Door.json" gives "Door". A name that is
// nothing but ".json" is kept whole.
std::string ClipName(const AnimationClip& c) {
    const std::string& p = c.path();
    size_t slash = p.rfind('/');
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    return name;
}
} // namespace

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.Base<Behaviour>()
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", static_cast<void (Animation::*)()>(&Animation::Play))
        .Method("Stop", &Animation::Stop);
}

void Animation::OnEnable() {
    Engine::Get().GetSystem<AnimationSystem>().Add(this);
    // A clip that was still playing when the component was disabled goes on from its old time,
    // since disabling leaves the playing state alone.
    if (playAutomatically && clip && !m_playing) Play();
}

void Animation::OnDisable() {
    // Uses the lookup that may give null, as the system can be absent by now.
    if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
}

void Animation::Play() {
    if (!clip) return;
    if (m_current != clip) m_time = 0;
    m_current = clip;
    // A clip that ran out rests at its full length, so playing it again has to start from 0.
    if (!m_playing && m_time >= clip->length && !clip->loop) m_time = 0;
    m_playing = true;
}

// The list is searched before the single clip, so on equal names the list wins; false means no
// clip matched and nothing changed.
bool Animation::Play(const std::string& clipName) {
    for (auto* list : {&clips}) {
        for (auto& c : *list)
            if (c && ClipName(*c) == clipName) {
                if (m_current != c) m_time = 0;
                m_current = c;
                m_playing = true;
                return true;
            }
    }
    if (clip && ClipName(*clip) == clipName) {
        Play();
        return true;
    }
    return false;
}

void Animation::Stop() {
    m_playing = false;
    m_time = 0;
}

void Animation::Rewind() { m_time = 0; }

void Animation::Sample() {
    if (const AnimationClip* c = current()) c->Sample(gameObject(), m_time);
}

float Animation::normalizedTime() const {
    const AnimationClip* c = current();
    // Can exceed 1 for a looping clip, because Step never wraps the time: 5 seconds into a 2
    // second clip gives 2.5.
    return c ? m_time / c->length : 0;
}

void Animation::SetNormalizedTime(float t) {
    if (const AnimationClip* c = current()) m_time = t * c->length;
}

void Animation::Step(float dt) {
    if (!m_playing || !m_current) return;
    float from = m_time;
    m_time += dt;
    bool ended = !m_current->loop && m_time >= m_current->length;
    // An event handler may destroy this component; the reference then turns null, and no member
    // may be touched after that.
    Ref<Animation> self(this);
    // A clip that ends this frame still fires an event placed at its very end.
    m_current->FireEvents(gameObject(), from, ended ? m_current->length + 1e-4f : m_time);
    if (!self) return;
    if (ended) {
        // Clamped so that the last pose is held exactly: with length 1, a step from 0.98 by 0.05
        // reaches 1.03 and is set back to 1.
        m_time = m_current->length;
        m_current->Sample(gameObject(), m_time);
        m_playing = false;
        return;
    }
    m_current->Sample(gameObject(), m_time);
}

} // namespace eng
