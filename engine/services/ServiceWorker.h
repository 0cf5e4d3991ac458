#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace eng {

// The one worker thread of the SDK stand-ins: a timer that runs callbacks on its own thread once
// their due time has come. Time is the service clock, which the main thread moves forward with
// AdvanceTo once a frame (the engine's real time, so it ignores the time scale, and a headless run
// at 1/60 s a frame sees the same delays however fast it runs).
//
// AdvanceTo returns only after every callback due by the new time has run, so an SDK answer due at
// t reaches the main-thread queue before that frame drains it: the same run delivers the same
// events in the same frames. Callbacks with the same due time run in scheduling order.
class ServiceWorker {
public:
    ServiceWorker();
    // Stops the thread; callbacks that have not run yet are dropped.
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Any thread, including the worker from inside a callback. A negative delay counts as 0.
    // After Stop, scheduling does nothing.
    void Schedule(double delaySeconds, std::function<void()> fn);
    // Main thread. Moves the clock to `now` (never backwards) and waits for the callbacks due.
    void AdvanceTo(double now);
    double Now() const;
    // Joins the thread and drops what is pending. Called by the destructor; safe to repeat.
    void Stop();

    std::thread::id ThreadId() const { return m_thread.get_id(); }
    size_t Pending() const;

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    void Run();
    bool HasDueLocked() const { return !m_items.empty() && m_items.top().due <= m_now; }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_caughtUp;
    std::priority_queue<Item, std::vector<Item>, Later> m_items;
    double m_now = 0;
    uint64_t m_nextOrder = 0;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace eng
