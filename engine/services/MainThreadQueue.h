#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// Hands work from SDK worker threads to the game's main thread. The SDK stand-ins raise their
// events on a worker and post them here; the engine drains the queue once a frame at
// FrameHook::Input, so every SDK callback the game receives runs on the main thread, before the
// frame's Updates, and never while game code is running elsewhere.
class MainThreadQueue {
public:
    // The thread that creates the queue is its main thread.
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. Work posted while the queue is draining waits for the next Drain, so a handler
    // that posts again cannot keep one frame from ending.
    void Post(std::function<void()> fn);
    // Main thread only. Runs everything posted before the call, in posting order; an exception
    // thrown by one item is logged and the rest still run. Answers how many items ran.
    int Drain();

    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    std::thread::id MainThreadId() const { return m_mainThread; }
    // True while Drain runs its items: an SDK handler that sees it knows it was handed over.
    bool IsDraining() const { return m_draining; }
    size_t Pending() const;

    // The queue of the running engine (see ServiceHost), created and hooked on first use.
    static MainThreadQueue& Current();

private:
    std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_items;
    bool m_draining = false;
};

} // namespace eng
