#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdShow.h"
#include "game/ads/AdType.h"
#include "game/ads/Advertiser.h"

// One ad request: walks an order of entries, asking one entry a frame to serve the ad, and
// delivers exactly one result to the requester. The orchestrator creates it, keeps it pending
// until its callback is about to run, and starts the walk; adapters pass it on (ReqNextAd) when
// they cannot serve and report success when they did.
//
// The first result wins: it marks the task finished at once and reaches the callback one frame
// later; every later report, and the end of a walk that an adapter moved on after the result, is
// dropped. Every step runs as a routine of the live orchestrator (Ads::Instance), so destroying
// the orchestrator stops pending tasks for good. Main thread only.
class AdTask : public std::enable_shared_from_this<AdTask> {
public:
    using List = std::vector<AdShow>;

    // A task over `list`, which it shares with the orchestrator rather than copying: a rebuild
    // of that list during the walk changes what the remaining steps see.
    static std::shared_ptr<AdTask> Create(::AdType type, std::shared_ptr<List> list, AdCallback callback);

    // The entry being tried; none before the first step.
    std::optional<AdShow> Current;
    ::AdType AdType;
    // Banner for banner tasks, Interstitial for interstitial tasks, the requested placement for
    // rewarded videos; set by the orchestrator. Adapters pick their unit list by it.
    AdPlacement Placement = AdPlacement::Banner;
    // May be empty.
    AdCallback Callback;
    std::shared_ptr<List> AdList;
    // Index of Current in AdList; -1 before the first step.
    int CurrentAdIdx = -1;

    bool IsFinished() const { return m_isFinished; }

    // Schedules the next step of the walk: one frame from now the next entry is asked to show,
    // or, past the end of the list, the task ends with (false, false, NetA).
    void ReqNextAd();
    // The current entry served the ad: (true, false, ad).
    void OnAdCompletedSuccess(::Advertiser ad);
    // The current entry served a rewarded video: (true, isRewarded, ad).
    void OnAdCompletedSuccess(bool isRewarded, ::Advertiser ad);

private:
    AdTask(::AdType type, std::shared_ptr<List> list, AdCallback callback);
    void Finish(bool isReqSucc, bool isRewarded, ::Advertiser ad);
    static eng::Routine Step(std::shared_ptr<AdTask> self);
    static eng::Routine Deliver(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded, ::Advertiser ad);

    bool m_isFinished = false;
};
