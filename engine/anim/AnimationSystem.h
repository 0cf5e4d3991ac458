#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Engine;
class Behaviour;

// Steps every playing animator and clip player once a frame, in the animation phase.
class AnimationSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem();
    void Add(Behaviour* player);
    void Remove(Behaviour* player);

private:
    void Step();
    Engine& m_engine;
    int m_hook;
    int m_idleCheck;
    std::vector<Ref<Behaviour>> m_players;
};

} // namespace eng
