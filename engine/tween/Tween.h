#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

class TweenManager;
class TweenSequence;

// How a tween with more than one loop starts its next cycle: from the start again, or
// running back the other way (start -> end, end -> start, ...).
enum class LoopType { Restart, Yoyo };

// One tween: the timing, loops, easing, callbacks and life shared by value tweens and
// sequences. A top-level tween is owned by the engine's TweenManager, which advances it
// once a frame at FrameHook::Tweens; a tween added to a sequence is owned and driven by
// that sequence. Game code holds TweenHandles, never a Tween.
//
// Timeline: the delay, then `loops` cycles of CycleDuration() each. Render(from, to)
// brings the tween from position `from` (negative: never rendered) to `to` of that
// timeline; sequences fire the callbacks they pass on the way forward.
//
// A tween with a target (or a link) dies quietly, without its completion callback, once
// that object is destroyed; its getter and setter are never called after that, so they
// may hold plain pointers to the target.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetDelay(float seconds);
    // n < 0 loops forever; 0 counts as 1. Inside a sequence an endless tween plays once.
    void SetLoops(int n, LoopType type);
    // Sequences run on linear time and ignore the ease.
    void SetEase(Ease ease) { m_ease = ease; }
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    // The end value counts from the start value; value tweens only, read when they start.
    virtual void SetRelative(bool) {}
    void SetTarget(Object* target);
    void SetLink(Object* link);
    void OnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }
    void OnUpdate(std::function<void()> fn) { m_onUpdate = std::move(fn); }

    // Control works on top-level tweens; a tween inside a sequence follows its sequence.
    void Kill(bool complete);
    // Jumps to the end (an endless tween: to the end of its current cycle), fires the
    // callbacks passed on the way and OnComplete once.
    void Complete();
    void Pause();
    void Play();

    // True until the tween (or its sequence) completes, is killed or loses its target.
    bool IsActive() const;
    bool IsPlaying() const;
    bool HasTarget(const Object* target) const;

    virtual double CycleDuration() const = 0;
    double Delay() const { return m_delay; }
    // Delay plus every cycle; endless tweens count one cycle.
    double FiniteLength() const;
    bool Endless() const { return m_loops < 0 && CycleDuration() > 0; }

protected:
    friend class TweenManager;
    friend class TweenSequence;

    virtual void Render(double from, double to, bool fire) = 0;
    virtual void MarkDead() { m_alive = false; }

    // Index of the cycle a time past the delay falls in; a time on the boundary of two
    // cycles belongs to the end of the earlier one, so a finished cycle shows its end.
    int64_t CycleAt(double sinceDelay) const;
    bool CycleForward(int64_t cycle) const { return m_loopType == LoopType::Restart || cycle % 2 == 0; }
    // Position inside its cycle, run backwards for the returning cycles of a yoyo.
    double PositionInCycle(int64_t cycle, double sinceDelay) const;
    int64_t LastCycle() const;
    LoopType loopType() const { return m_loopType; }
    Ease ease() const { return m_ease; }
    bool TargetAlive() const { return !m_hasTarget || m_target.Get(); }
    bool LinksAlive() const { return TargetAlive() && (!m_hasLink || m_link.Get()); }
    void FireUpdate();
    void FireComplete();
    void Guard(const std::function<void()>& fn) const;

    bool m_alive = true;

private:
    // Called by the manager once a frame with the frame's game or real delta.
    void Advance(double dt);
    void Finish();
    // Where Complete() ends: the end, or for an endless tween the end of its current cycle.
    double CompletionPoint() const;
    // Renders with the exception of a faulty getter or setter logged; such a tween dies.
    void RenderSafely(double from, double to);
    const Tween* Root() const;

    double m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = DefaultEase;
    bool m_unscaled = false;
    bool m_paused = false;
    bool m_hasTarget = false, m_hasLink = false;
    Ref<Object> m_target, m_link;
    std::function<void()> m_onComplete, m_onUpdate;

    double m_position = 0;
    bool m_rendered = false;
    bool m_rendering = false;
    bool m_completeRequested = false;
    int64_t m_bornFrame = 0;
    TweenSequence* m_parent = nullptr;
};

} // namespace eng
