#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Engine;

// The running engine's top-level tweens, advanced once a frame at FrameHook::Tweens in
// the order they were made. A tween made during a frame first moves in the next one, so
// a tween of d seconds ends d seconds after it was made.
//
// One manager exists per engine. It is made on first use and kept alive by the frame
// hook it adds, so it dies with the engine's hooks; a later engine (tests make one each)
// finds the old one gone and gets a fresh one.
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : m_engine(&engine) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager, made if needed; needs a running engine.
    static TweenManager& Current();
    // The running engine's manager, or null when there is no engine or no tween was made yet.
    static TweenManager* Existing();

    void Add(std::shared_ptr<Tween> tween);
    // Live top-level tweens; a copy, so callers may kill while walking it.
    std::vector<std::shared_ptr<Tween>> Active() const;

private:
    void Tick();

    Engine* m_engine;
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

} // namespace eng
