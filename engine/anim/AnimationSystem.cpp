/*
 * Keeps a list of enabled players and steps them from the engine's animation hook with the frame's
 * delta time. Players add and remove themselves, and the list also answers the engine's idle
 * check: 0 while one is active, infinity otherwise.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SpriteFramePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine) : m_engine(engine) {
    m_hook = engine.AddHook(FrameHook::Animation, [this] { Step(); });
    // Any enabled player counts as playing: one that holds still costs frames, not pictures.
    m_idleCheck = engine.AddIdleCheck([this] {
        for (auto& p : m_players)
            if (Behaviour* b = p.Get(); b && b->isActiveAndEnabled()) return 0.0;
        return std::numeric_limits<double>::infinity();
    });
}

// Both callbacks capture this, so they must be gone before the object is.
AnimationSystem::~AnimationSystem() {
    m_engine.RemoveHook(m_hook);
    m_engine.RemoveIdleCheck(m_idleCheck);
}

// Adding a player twice has no effect, so it is not stepped twice a frame.
void AnimationSystem::Add(Behaviour* player) {
    Ref<Behaviour> r(player);
    if (std::find(m_players.begin(), m_players.end(), r) == m_players.end()) m_players.push_back(r);
}

void AnimationSystem::Remove(Behaviour* player) {
    Ref<Behaviour> r(player);
    std::erase(m_players, r);
}

void AnimationSystem::Step() {
    float dt = m_engine.time().deltaTime;
    // Copied: an animation event may enable or disable players.
    auto players = m_players;
    for (auto& p : players) {
        Behaviour* b = p.Get();
        // Checked at each turn, because an earlier player in the copy may have disabled or
        // destroyed this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        Engine::Guard("animation", b, [&] {
            if (auto* a = dynamic_cast<Animator*>(b)) a->Step(dt);
            else if (auto* c = dynamic_cast<Animation*>(b)) c->Step(dt);
            else if (auto* s = dynamic_cast<SpriteFramePlayer*>(b)) s->Step(dt);
        });
    }
    // Drops references whose player has gone without calling Remove.
    std::erase_if(m_players, [](auto& r) { return !r; });
}

} // namespace eng
