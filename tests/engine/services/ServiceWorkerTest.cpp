/*
 * Drives a ServiceWorker by hand: callbacks are scheduled with a delay and run on the worker's own
 * thread when AdvanceTo moves its clock to their due time. The tests read what the callbacks wrote
 * without a lock, so they rely on AdvanceTo returning only after the due work has run.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/ServiceWorker.h"

namespace eng::test {
namespace {

TEST(ServiceWorkerTest, CallbacksRunOnTheWorkerOnceTheClockReachesTheirDueTime) {
    ServiceWorker worker;
    std::vector<std::string> ran;
    std::thread::id on;
    worker.Schedule(0.5, [&] {
        ran.push_back("b");
        on = std::this_thread::get_id();
    });
    worker.Schedule(0.2, [&] { ran.push_back("a"); });
    worker.AdvanceTo(0.19);
    EXPECT_TRUE(ran.empty());
    worker.AdvanceTo(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    worker.AdvanceTo(0.7);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(on, worker.ThreadId());
    EXPECT_NE(on, std::this_thread::get_id());
}

TEST(ServiceWorkerTest, EqualDueTimesKeepSchedulingOrderAndChainsDueNowRunInTheSameAdvance) {
    ServiceWorker worker;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) worker.Schedule(1.0, [&, i] { ran.push_back(i); });
    // Due last of the six, it schedules with no delay while the clock stands at 1.0, so its child
    // is due within the advance still running and adds 99 at the end.
    worker.Schedule(1.0, [&] { worker.Schedule(0, [&] { ran.push_back(99); }); });
    worker.AdvanceTo(1.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 99}));
}

TEST(ServiceWorkerTest, DelaysCountFromTheClockAtSchedulingAndTheClockNeverGoesBack) {
    ServiceWorker worker;
    worker.AdvanceTo(10);
    worker.AdvanceTo(5);
    EXPECT_EQ(worker.Now(), 10);
    bool ran = false;
    // Due at 10 + 1 = 11. Had the clock gone back to 5, it would be due at 6 and already run at
    // 10.5.
    worker.Schedule(1, [&] { ran = true; });
    worker.AdvanceTo(10.5);
    EXPECT_FALSE(ran);
    worker.AdvanceTo(11);
    EXPECT_TRUE(ran);
}

TEST(ServiceWorkerTest, StoppingDropsPendingWorkWithoutRunningItAndReleasesWhatItHolds) {
    auto held = std::make_shared<int>(1);
    bool ran = false;
    {
        ServiceWorker worker;
        worker.Schedule(5, [&ran, held] { ran = true; });
        EXPECT_EQ(held.use_count(), 2);
        worker.AdvanceTo(1);
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(ServiceWorkerTest, SchedulingAfterStopIsIgnored) {
    ServiceWorker worker;
    worker.Stop();
    bool ran = false;
    worker.Schedule(0, [&] { ran = true; });
    worker.AdvanceTo(1);
    EXPECT_FALSE(ran);
    // Nothing may be queued either, since no later advance would run it.
    EXPECT_EQ(worker.Pending(), 0u);
}

} // namespace
} // namespace eng::test
