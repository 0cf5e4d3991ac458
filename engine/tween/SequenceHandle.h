#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace eng {

// A handle to a sequence made by Tweens::Sequence(). Tweens added to it leave the
// manager's top level: from then on the sequence drives them, and their own handles
// only read their state.
class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<TweenSequence> sequence)
        : TweenControl(std::weak_ptr<Tween>(sequence.lock())), m_sequence(std::move(sequence)) {}

    SequenceHandle& Append(const TweenHandle& tween) { return With([&](TweenSequence& s) { s.Append(tween.Lock()); }); }
    SequenceHandle& Append(const SequenceHandle& other) { return With([&](TweenSequence& s) { s.Append(other.Lock()); }); }
    SequenceHandle& Join(const TweenHandle& tween) { return With([&](TweenSequence& s) { s.Join(tween.Lock()); }); }
    SequenceHandle& Join(const SequenceHandle& other) { return With([&](TweenSequence& s) { s.Join(other.Lock()); }); }
    SequenceHandle& Insert(float time, const TweenHandle& tween) {
        return With([&](TweenSequence& s) { s.Insert(time, tween.Lock()); });
    }
    SequenceHandle& Insert(float time, const SequenceHandle& other) {
        return With([&](TweenSequence& s) { s.Insert(time, other.Lock()); });
    }
    SequenceHandle& AppendCallback(std::function<void()> fn) {
        return With([&](TweenSequence& s) { s.AppendCallback(std::move(fn)); });
    }
    SequenceHandle& InsertCallback(float time, std::function<void()> fn) {
        return With([&](TweenSequence& s) { s.InsertCallback(time, std::move(fn)); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return With([&](TweenSequence& s) { s.AppendInterval(seconds); });
    }

    // The sequence as a plain tween handle, e.g. to keep it with other tweens.
    operator TweenHandle() const { return TweenHandle(m_tween); }

private:
    template <typename Fn> SequenceHandle& With(Fn&& fn) {
        auto s = m_sequence.lock();
        if (s && s->IsActive()) fn(*s);
        return *this;
    }

    std::weak_ptr<TweenSequence> m_sequence;
};

} // namespace eng
