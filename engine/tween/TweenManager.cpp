#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"

namespace eng {
namespace {

std::weak_ptr<TweenManager>& CurrentSlot() {
    static std::weak_ptr<TweenManager> current;
    return current;
}

} // namespace

TweenManager* TweenManager::Existing() {
    if (!Engine::Exists()) return nullptr;
    auto manager = CurrentSlot().lock();
    // The engine's hooks hold the only strong reference, so a live manager belongs to a
    // live engine; the address check covers two engines alive at once.
    return manager && manager->m_engine == &Engine::Get() ? manager.get() : nullptr;
}

TweenManager& TweenManager::Current() {
    if (TweenManager* existing = Existing()) return *existing;
    Engine& engine = Engine::Get();
    auto manager = std::make_shared<TweenManager>(engine);
    engine.AddHook(FrameHook::Tweens, [manager] { manager->Tick(); });
    // A live tween may change what is drawn in the next frame, even one still in its delay.
    std::weak_ptr<TweenManager> weak = manager;
    engine.AddIdleCheck([weak] {
        auto m = weak.lock();
        return m && !m->m_tweens.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    });
    CurrentSlot() = manager;
    return *manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    tween->m_bornFrame = m_engine->time().frameCount;
    m_tweens.push_back(std::move(tween));
}

std::vector<std::shared_ptr<Tween>> TweenManager::Active() const {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto& t : m_tweens)
        if (!t->m_parent && t->IsActive()) out.push_back(t);
    return out;
}

void TweenManager::Tick() {
    const Time::State& time = m_engine->time();
    // Tweens made during the tick (by callbacks) join the list behind the walked part.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = m_tweens[i];
        if (!tween->m_alive || tween->m_parent) continue;
        if (!tween->LinksAlive()) {
            tween->MarkDead();
            continue;
        }
        if (tween->m_paused || tween->m_bornFrame >= time.frameCount) continue;
        tween->Advance(tween->m_unscaled ? time.unscaledDeltaTime : time.deltaTime);
    }
    std::erase_if(m_tweens, [](auto& t) { return !t->m_alive || t->m_parent; });
}

} // namespace eng
