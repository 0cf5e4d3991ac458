/*
 * Tests the walk of an AdTask along its order, using adapters whose replies the test scripts.
 * ReqNextAd makes the task ask the next entry a frame later; the adapter records the call and then
 * runs onShow, which may pass on, report success or leave the task waiting. A finished walk gives
 * its result to the requester one frame after that. The frame numbers are part of what is checked,
 * so the tests step time explicitly and measure from the frame of the request.
 */
#include "game/ads/AdTask.h"

#include <stdexcept>

#include "game/ads/AdBase.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

// An adapter whose answer to each show request the test decides.
class ScriptedAdapter : public AdBase {
public:
    // The network is just the label this adapter answers with; it decides nothing about how a
    // request is handled.
    explicit ScriptedAdapter(::Advertiser network) : m_network(network) {}

    // One show request as it arrived. The frame number lets tests check the pace of the walk, not
    // just its order.
    struct Call {
        AdType type;
        int idIdx;
        int64_t frame;
    };
    std::vector<Call> calls;
    // The task of the latest request, kept so that a test can report on it in a later frame,
    // outside onShow.
    std::shared_ptr<AdTask> lastTask;
    // Does nothing unless replaced, which leaves the task pending until the test reports through
    // lastTask.
    std::function<void(const std::shared_ptr<AdTask>&)> onShow = [](const std::shared_ptr<AdTask>&) {};

    ::Advertiser Advertiser() const override { return m_network; }
    void InitSdkParams() override {}
    // The co_return makes this a coroutine that ends at once: there is nothing to load.
    eng::Routine Init() override { co_return; }
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override { return Asked(AdType::Banner, task, idIdx); }
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override { return Asked(AdType::Interstitial, task, idIdx); }
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override { return Asked(AdType::RewardedVideo, task, idIdx); }

private:
    // Records the request before running onShow, so the call and the task are already stored if
    // the reply moves the walk on. The returned value is fixed; the outcome comes only from what
    // onShow or the test does with the task.
    bool Asked(AdType type, const std::shared_ptr<AdTask>& task, int idIdx) {
        calls.push_back({type, idIdx, eng::Time::frameCount()});
        lastTask = task;
        onShow(task);
        return true;
    }
    ::Advertiser m_network;
};

// The reply of an adapter that has nothing to show.
void PassOn(const std::shared_ptr<AdTask>& task) { task->ReqNextAd(); }

// The orchestrator only hosts the walks here: with every network switched off it has no adapter
// of its own to interfere.
class AdTaskTest : public AdsWorld {
protected:
    // The switches come first, as MakeAds decides from them which adapters exist. An orchestrator
    // is needed even without adapters, because a task cannot walk its order without one.
    AdTaskTest() {
        Ads::adDisabled = {Advertiser::NetA, Advertiser::NetF, Advertiser::NetU};
        ads = MakeAds();
    }
    // A kept task holds its order, which holds the adapter: let go of them so nothing outlives the test.
    ~AdTaskTest() override {
        for (auto& adapter : m_made) adapter->lastTask.reset();
    }

    // Keeps its own reference to each adapter so that the destructor can reach them all and break
    // the cycle.
    std::shared_ptr<ScriptedAdapter> Adapter(Advertiser network) {
        m_made.push_back(std::make_shared<ScriptedAdapter>(network));
        return m_made.back();
    }

    // Starts a walk and returns without advancing time, so no adapter has been asked yet. The
    // frame is noted just before the first step and serves as zero for later offsets. Earlier
    // outcomes are kept, so a test that walks in a loop clears them itself.
    std::shared_ptr<AdTask> Walk(AdType type, std::vector<AdShow> entries) {
        auto task = AdTask::Create(type, std::make_shared<AdTask::List>(std::move(entries)), Record(heard));
        requestFrame = eng::Time::frameCount();
        task->ReqNextAd();
        return task;
    }

    Ads* ads = nullptr;
    std::vector<Outcome> heard;
    int64_t requestFrame = 0;

private:
    std::vector<std::shared_ptr<ScriptedAdapter>> m_made;
};

TEST_F(AdTaskTest, AnEntryThatPassesOnIsFollowedByTheNextOneFrameLaterAndOneResultArrives) {
    auto first = Adapter(Advertiser::NetA);
    auto second = Adapter(Advertiser::NetF);
    first->onShow = PassOn;
    second->onShow = [](const std::shared_ptr<AdTask>& task) { task->OnAdCompletedSuccess(Advertiser::NetF); };
    // The 3 is a unit number chosen to differ from the entry's position, so the check below proves
    // that it reaches the adapter unchanged.
    auto task = Walk(AdType::Interstitial, {{first, 0}, {second, 3}});
    Frames(6);

    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(second->calls.size(), 1u);
    // Counting from request frame R: the first adapter is asked at R+1, the second at R+2, and the
    // requester hears at R+3.
    EXPECT_EQ(first->calls[0].frame, requestFrame + 1);
    EXPECT_EQ(second->calls[0].frame, first->calls[0].frame + 1);
    EXPECT_EQ(second->calls[0].type, AdType::Interstitial);
    EXPECT_EQ(second->calls[0].idIdx, 3);
    ASSERT_EQ(heard, (std::vector<Outcome>{Heard(true, false, Advertiser::NetF)}));
    EXPECT_EQ(heard[0].frame, second->calls[0].frame + 1) << "the requester hears one frame after the report";
    // The position stays on the entry that served the ad, not one past it.
    EXPECT_EQ(task->CurrentAdIdx, 1);
    ASSERT_TRUE(task->Current);
    EXPECT_EQ(task->Current->AdBase, second);
    EXPECT_TRUE(task->IsFinished());
}

TEST_F(AdTaskTest, EachTypeAsksForItsOwnKindOfAd) {
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
        auto adapter = Adapter(Advertiser::NetA);
        Walk(type, {{adapter, 0}});
        // The adapter is asked in the first of these frames. It does not reply, so the task is
        // left pending, which is enough to see which method was called.
        Frames(2);
        ASSERT_EQ(adapter->calls.size(), 1u);
        EXPECT_EQ(adapter->calls[0].type, type) << NameOf(type);
    }
}

TEST_F(AdTaskTest, AWalkThatRunsOutEndsWithNothingServed) {
    struct Row {
        const char* what;
        int entries;
        int64_t framesToAnswer;
    };
    // An empty order takes one frame to find its end and one to deliver, so 2. Two entries are
    // asked at frames 1 and 2, the end is found at 3 and the answer arrives at 4.
    for (Row row : {Row{"an empty order", 0, 2}, Row{"two entries that both pass on", 2, 4}}) {
        heard.clear();
        std::vector<AdShow> entries;
        for (int i = 0; i < row.entries; ++i) {
            auto adapter = Adapter(Advertiser::NetF);
            adapter->onShow = PassOn;
            entries.push_back({adapter, i});
        }
        Walk(AdType::RewardedVideo, entries);
        // Runs well past the expected frame, so a late or second answer would be caught as well.
        Frames(8);
        ASSERT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)})) << row.what;
        EXPECT_EQ(heard[0].frame - requestFrame, row.framesToAnswer) << row.what;
    }
}

TEST_F(AdTaskTest, TheFirstResultWinsAndLaterReportsAreDropped) {
    struct Row {
        const char* what;
        std::vector<std::function<void(AdTask&)>> frames;  // reports made in successive frames
        Outcome expected;
    };
    // The first argument says whether the reward was earned. A rewarded video may report both the
    // reward and its close, so the task has to cope with two reports.
    auto reward = [](AdTask& t) { t.OnAdCompletedSuccess(true, Advertiser::NetA); };
    auto closed = [](AdTask& t) { t.OnAdCompletedSuccess(false, Advertiser::NetA); };
    auto both = [](AdTask& t) {
        t.OnAdCompletedSuccess(true, Advertiser::NetA);
        t.OnAdCompletedSuccess(false, Advertiser::NetA);
    };
    // The order of reports decides, not their value: a reward that follows a plain close is
    // dropped just as a close that follows a reward is.
    std::vector<Row> rows = {
        {"reward, then the close a frame later", {reward, closed}, Heard(true, true, Advertiser::NetA)},
        {"reward and close in one frame", {both}, Heard(true, true, Advertiser::NetA)},
        {"closed without reward", {closed}, Heard(true, false, Advertiser::NetA)},
        {"closed, then a late reward", {closed, reward}, Heard(true, false, Advertiser::NetA)},
    };
    for (auto& row : rows) {
        heard.clear();
        auto adapter = Adapter(Advertiser::NetA);
        Walk(AdType::RewardedVideo, {{adapter, 0}});
        // One frame lets the walk reach the adapter; until then there is no task to report on.
        Frames(1);
        ASSERT_TRUE(adapter->lastTask);
        for (auto& report : row.frames) {
            report(*adapter->lastTask);
            // The answer to a report is due in this frame, so the next report reaches a task whose
            // requester has already heard.
            Frames(1);
        }
        Frames(4);
        EXPECT_EQ(heard, (std::vector<Outcome>{row.expected})) << row.what;
    }
}

TEST_F(AdTaskTest, AnAdapterThatMovesAFinishedTaskOnAsksTheNextEntryButTheResultStands) {
    auto first = Adapter(Advertiser::NetA);
    auto second = Adapter(Advertiser::NetF);
    second->onShow = [](const std::shared_ptr<AdTask>& task) { task->OnAdCompletedSuccess(Advertiser::NetF); };
    Walk(AdType::Interstitial, {{first, 0}, {second, 0}});
    Frames(1);
    // The task is finished and then moved on within the same frame, before its result has been
    // delivered.
    first->lastTask->OnAdCompletedSuccess(Advertiser::NetA);
    first->lastTask->ReqNextAd();
    Frames(6);
    // The second adapter is asked and even reports success for NetF, yet the requester hears NetA
    // alone.
    EXPECT_EQ(second->calls.size(), 1u);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(true, false, Advertiser::NetA)}));
}

TEST_F(AdTaskTest, ACallbackThatThrowsIsContainedAndTheTaskLeavesThePendingList) {
    struct Row {
        const char* what;
        AdCallback callback;
        const char* logged;
    };
    // Covers a standard exception, whose text is logged, a thrown value that is not one and so
    // needs a catch-all, and a request that brought no callback.
    std::vector<Row> rows = {
        {"std exception", [](bool, bool, Advertiser) { throw std::runtime_error("screen gone"); }, "screen gone"},
        {"anything else", [](bool, bool, Advertiser) { throw 42; }, "an unknown exception"},
        {"no callback", AdCallback(), "none was given"},
    };
    for (auto& row : rows) {
        log.Clear();
        // Goes through the orchestrator because it keeps the pending list. With every network off
        // the order is empty, so the callback is due two frames later and the three frames below
        // are enough.
        ads->ShowInterstitial(row.callback);
        EXPECT_EQ(ads->PendingTaskCount(), 1) << row.what;
        Frames(3);
        EXPECT_EQ(ads->PendingTaskCount(), 0) << row.what;
        EXPECT_TRUE(log.Contains(std::string("[ads]AdTask callback (Interstitial): ") + row.logged)) << row.what;
    }
    std::vector<Outcome> after;
    ads->ShowInterstitial(Record(after));
    Frames(3);
    EXPECT_EQ(after.size(), 1u) << "the orchestrator goes on serving";
}

TEST_F(AdTaskTest, DestroyingTheOrchestratorStopsPendingTasksForGood) {
    auto adapter = Adapter(Advertiser::NetA);
    auto task = Walk(AdType::Banner, {{adapter, 0}});
    Frames(1);
    // The result is in but its delivery is due in the next frame, which leaves a gap for the
    // orchestrator to disappear in.
    adapter->lastTask->OnAdCompletedSuccess(Advertiser::NetA);
    // Destroys at once, before another frame runs; otherwise the callback could still be
    // delivered.
    engine->DestroyImmediate(ads->gameObject());
    Frames(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Ads::Instance);

    // The test's own pointer keeps the task alive after the orchestrator is gone. Moving it on
    // then has to end in a log line and not touch the destroyed object.
    task->ReqNextAd();
    Frames(3);
    EXPECT_TRUE(log.Contains("[ads]AdTask: no orchestrator to walk the Banner order"));
}

} // namespace
} // namespace ads_test
