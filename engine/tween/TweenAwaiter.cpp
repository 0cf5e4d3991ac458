/*
 * Wraps a tween in a routine awaiter; a tween that is already gone counts as ended.
 */
#include "engine/tween/TweenAwaiter.h"

#include "engine/tween/Tween.h"

namespace eng {

TweenAwaiter AwaitTween(std::weak_ptr<Tween> tween) {
    auto ended = [tween] {
        auto t = tween.lock();
        return !t || !t->IsActive();
    };
    // Asked before the move below empties the lambda.
    const bool already = ended();
    return {WaitUntil(std::move(ended)), already};
}

} // namespace eng
