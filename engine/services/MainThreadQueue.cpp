/*
 * Collects callables from any thread under a mutex and runs them in batches on the thread that
 * built the queue.
 */
#include "engine/services/MainThreadQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/ServiceHost.h"

namespace eng {

MainThreadQueue::MainThreadQueue() : m_mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    if (!IsMainThread()) {
        Log::Error("MainThreadQueue::Drain called off the main thread; the items stay queued");
        return 0;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Swapping empties the queue in one step, so the items run without the lock held: one that
        // calls Post would otherwise deadlock on m_mutex, and what it posts lands in m_items for
        // the next Drain.
        batch.swap(m_items);
    }
    m_draining = true;
    for (auto& fn : batch) Engine::Guard("SDK event", nullptr, fn);
    m_draining = false;
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

MainThreadQueue& MainThreadQueue::Current() { return ServiceHost::Current().queue(); }

} // namespace eng
