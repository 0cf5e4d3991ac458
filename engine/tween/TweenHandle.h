#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwaiter.h"

namespace eng {

// What every handle can do to its tween, in chained calls:
//   Tweens::MoveX(t, 2, 0.3f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([] { ... });
// A handle does not keep its tween alive: once the tween has ended every call is a
// no-op and the queries read false, so a handle kept in a member is always safe.
template <typename Self> class TweenControl {
public:
    Self& SetDelay(float seconds) { return Apply([&](Tween& t) { t.SetDelay(seconds); }); }
    // n < 0 loops forever.
    Self& SetLoops(int n, LoopType type = LoopType::Restart) { return Apply([&](Tween& t) { t.SetLoops(n, type); }); }
    Self& SetEase(Ease ease) { return Apply([&](Tween& t) { t.SetEase(ease); }); }
    // True: runs on real time, on through a time scale of 0; SetUnscaled under its common name.
    Self& SetUpdate(bool realTime) { return SetUnscaled(realTime); }
    Self& SetUnscaled(bool unscaled) { return Apply([&](Tween& t) { t.SetUnscaled(unscaled); }); }
    Self& SetRelative(bool relative = true) { return Apply([&](Tween& t) { t.SetRelative(relative); }); }
    // The tween also dies, quietly, when this object is destroyed: for callbacks that
    // reach an object other than the target.
    Self& SetLink(Object* link) { return Apply([&](Tween& t) { t.SetLink(link); }); }
    Self& OnComplete(std::function<void()> fn) { return Apply([&](Tween& t) { t.OnComplete(std::move(fn)); }); }
    Self& OnUpdate(std::function<void()> fn) { return Apply([&](Tween& t) { t.OnUpdate(std::move(fn)); }); }

    void Kill(bool complete = false) const {
        if (auto t = Lock()) t->Kill(complete);
    }
    void Complete() const {
        if (auto t = Lock()) t->Complete();
    }
    void Pause() const {
        if (auto t = Lock()) t->Pause();
    }
    void Play() const {
        if (auto t = Lock()) t->Play();
    }
    bool IsActive() const {
        auto t = Lock();
        return t && t->IsActive();
    }
    bool IsPlaying() const {
        auto t = Lock();
        return t && t->IsPlaying();
    }

    TweenAwaiter Completion() const { return AwaitTween(m_tween); }
    TweenAwaiter operator co_await() const { return Completion(); }

    std::shared_ptr<Tween> Lock() const { return m_tween.lock(); }

protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    template <typename Fn> Self& Apply(Fn&& fn) {
        if (auto t = Lock()) fn(*t);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<Tween> m_tween;
};

// A handle to a tween made by one of the Tweens:: functions. Empty by default.
class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenControl(std::move(tween)) {}
};

} // namespace eng
