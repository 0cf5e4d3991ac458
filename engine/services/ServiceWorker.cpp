/*
 * Runs scheduled callbacks on one thread in step with a clock that the caller moves. Schedule
 * queues an item by due time, AdvanceTo moves the clock, wakes Run and blocks until nothing due is
 * left, and Stop ends the thread. One mutex guards the queue, clock and flags, but is released
 * while a callback runs.
 */
#include "engine/services/ServiceWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

ServiceWorker::ServiceWorker() : m_thread([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() { Stop(); }

void ServiceWorker::Schedule(double delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        // Due times count from the current clock: at 10.0 a delay of 0.3 gives 10.3. A callback
        // that schedules with delay 0 is due at once, so the AdvanceTo in progress waits for that
        // too.
        m_items.push({m_now + std::max(delaySeconds, 0.0), m_nextOrder++, std::move(fn)});
    }
    m_wake.notify_one();
}

void ServiceWorker::AdvanceTo(double now) {
    std::unique_lock lock(m_mutex);
    m_now = std::max(m_now, now);
    if (!HasDueLocked() && !m_busy) return;
    m_wake.notify_one();
    m_caughtUp.wait(lock, [this] { return m_stopping || (!m_busy && !HasDueLocked()); });
}

double ServiceWorker::Now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

size_t ServiceWorker::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

void ServiceWorker::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_caughtUp.notify_all();
    if (m_thread.joinable()) m_thread.join();
    // Dropped here rather than on the worker, so whatever the callbacks hold dies on the owner's thread.
    std::lock_guard lock(m_mutex);
    m_items = {};
}

void ServiceWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || HasDueLocked(); });
        if (m_stopping) return;
        // top() is const; the item leaves the queue right after, so moving from it is safe.
        auto fn = std::move(const_cast<Item&>(m_items.top()).fn);
        m_items.pop();
        m_busy = true;
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("SDK worker task failed: ", e.what());
        }
        // The captures are destroyed before the lock is retaken and m_busy cleared, so their
        // destructors may call Schedule, and AdvanceTo returns only once they are gone.
        fn = nullptr;
        lock.lock();
        m_busy = false;
        m_caughtUp.notify_all();
    }
}

} // namespace eng
