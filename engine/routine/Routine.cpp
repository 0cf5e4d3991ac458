/*
 * Joins nested coroutines into one chain under a task and turns each wait into a record for the
 * scheduler to check. A wait at any depth stores the suspended coroutine as the task's leaf, so
 * the innermost one is resumed directly. A nested routine that ends passes control to its parent,
 * while the root has no continuation and returns to whoever resumed it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A nested routine hands control straight back to the routine that awaited it.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& p = m_handle.promise();
    // Set before the nested body runs, since Suspend finds the task through this promise.
    p.task = parent.promise().task;
    p.continuation = parent;
    return m_handle;
}

void Routine::await_resume() {
    // An exception that ended the nested routine goes on in the awaiting one, which may catch it
    // at its co_await.
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

namespace routine_detail {

void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->leaf = h;
    task->wait = std::move(wait);
}

int64_t CurrentFrame() { return Engine::Get().time().frameCount; }
double GameTime() { return Engine::Get().time().time; }
double RealTime() { return Engine::Get().time().realtime; }

} // namespace routine_detail

using routine_detail::CurrentFrame;

WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, CurrentFrame(), {}}}; }

WaitAwaiter WaitSeconds(float seconds) {
    return {{RoutineWait::Kind::GameSeconds, routine_detail::GameTime() + seconds, CurrentFrame(), {}}};
}

WaitAwaiter WaitRealSeconds(float seconds) {
    return {{RoutineWait::Kind::RealSeconds, routine_detail::RealTime() + seconds, CurrentFrame(), {}}};
}

// One frame back, so that the wait can end in this very frame: in frame 10 afterFrame is 9, and
// Due lets 10 pass.
WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, CurrentFrame() - 1, {}}}; }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0, CurrentFrame(), std::move(predicate)}};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

} // namespace eng
