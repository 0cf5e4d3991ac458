#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct RoutineTask;

// What a suspended routine waits for; the scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;          // game or real time at which the wait is over
    int64_t afterFrame = 0;    // never resumes in this frame or an earlier one
    std::function<bool()> done;
};

// A timed routine: a C++20 coroutine that co_awaits waits (NextFrame(), WaitSeconds(s),
// ...), other routines or tweens. A Routine does nothing until a Behaviour starts it or
// another routine awaits it; awaiting runs the nested routine to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a routine inside another: the nested one starts at once, inline.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Identifies one started routine; 0 means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
// Sets the wait of the task that owns the suspending coroutine.
void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait);
int64_t CurrentFrame();
double GameTime();
double RealTime();
} // namespace routine_detail

// Base of the awaitables below: suspends the awaiting routine until the wait is over.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { routine_detail::Suspend(h, std::move(wait)); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
WaitAwaiter NextFrame();
// Resumes once the given game time has passed (paused while the time scale is 0).
WaitAwaiter WaitSeconds(float seconds);
// Resumes once the given real time has passed, whatever the time scale.
WaitAwaiter WaitRealSeconds(float seconds);
// Resumes at the end of the current frame, after rendering.
WaitAwaiter EndOfFrame();
// Checked once a frame from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

} // namespace eng
