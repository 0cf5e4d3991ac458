#pragma once
#include <memory>

#include "engine/routine/Routine.h"

namespace eng {

class Tween;

// `co_await tween` in a routine: resumes once the tween has completed, been killed or
// lost its target. Tweens move after routines in the frame, so the routine resumes in
// the routine step of the frame after the one the tween ended in; a tween that has
// already ended does not suspend at all.
struct TweenAwaiter : WaitAwaiter {
    bool ended = false;
    bool await_ready() const noexcept { return ended; }
};

TweenAwaiter AwaitTween(std::weak_ptr<Tween> tween);

} // namespace eng
