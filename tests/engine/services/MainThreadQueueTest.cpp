/*
 * Posts work to the main-thread queue from several threads and checks when, where and in what
 * order it runs. Most tests use a queue of their own and call Drain by hand; the last one uses the
 * engine's current queue and lets a frame drain it. Work runs inside Drain, never inside Post.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MainThreadQueue.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInPostingOrderPerThread) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kEach = 200;
    // These lists need no lock: the workers only post, and the items that write to them run later,
    // all on the draining thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.Post([&, t, i] {
                    seen[t].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    // Joining first means all 4 x 200 = 800 items are queued before the single drain. Order is
    // promised within one thread, not between threads.
    for (auto& th : threads) th.join();
    EXPECT_EQ(queue.Drain(), kThreads * kEach);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // The item posts itself again, so a drain that also took new work would never return. It is a
    // std::function because a lambda cannot name itself.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueueTest, AThrowingItemIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    LogCapture log;
    bool after = false;
    queue.Post([] { throw std::runtime_error("handler broke"); });
    queue.Post([&] { after = true; });
    queue.Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("handler broke"));
}

TEST(MainThreadQueueTest, DrainOffTheMainThreadRunsNothing) {
    MainThreadQueue queue;
    bool ran = false;
    queue.Post([&] { ran = true; });
    LogCapture log;
    // Starting at -1 shows that the 0 below came from Drain. The item is neither run nor lost; it
    // stays pending.
    int drained = -1;
    std::thread([&] { drained = queue.Drain(); }).join();
    EXPECT_EQ(drained, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(queue.Pending(), 1u);
}

using EngineQueueTest = ServiceWorld;

TEST_F(EngineQueueTest, TheEngineDrainsTheQueueAtTheStartOfEachFrameInsideTheDrain) {
    bool ran = false, draining = false;
    MainThreadQueue::Current().Post([&] {
        ran = true;
        draining = MainThreadQueue::Current().IsDraining();
    });
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(draining);
    EXPECT_FALSE(MainThreadQueue::Current().IsDraining());
}

} // namespace
} // namespace eng::test
