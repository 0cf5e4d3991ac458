/*
 * Walks a shared list of ad entries and hands one result to the requester's callback. ReqNextAd
 * starts Step, which asks the next entry's adapter to show; the adapter answers by calling
 * ReqNextAd again or by reporting success. Success and the end of the list both go through Finish
 * to Deliver, where m_isFinished lets only the first result pass.
 */
#include "game/ads/AdTask.h"

#include <exception>

#include "game/ads/AdBase.h"
#include "game/ads/Ads.h"
#include "game/ads/Logger.h"

// The constructor is private, so make_shared cannot reach it. The task must be owned by a
// shared_ptr, since shared_from_this is used to start its routines.
std::shared_ptr<AdTask> AdTask::Create(::AdType type, std::shared_ptr<List> list, AdCallback callback) {
    return std::shared_ptr<AdTask>(new AdTask(type, std::move(list), std::move(callback)));
}

AdTask::AdTask(::AdType type, std::shared_ptr<List> list, AdCallback callback)
    : AdType(type), Callback(std::move(callback)), AdList(std::move(list)) {}

void AdTask::ReqNextAd() {
    Ads* host = Ads::Instance.Get();
    if (!host) {
        Logger::LogWarning("AdTask: no orchestrator to walk the ", NameOf(AdType), " order; the request is dropped");
        return;
    }
    host->StartRoutine(Step(shared_from_this()));
}

void AdTask::OnAdCompletedSuccess(::Advertiser ad) { Finish(true, false, ad); }

void AdTask::OnAdCompletedSuccess(bool isRewarded, ::Advertiser ad) { Finish(true, isRewarded, ad); }

void AdTask::Finish(bool isReqSucc, bool isRewarded, ::Advertiser ad) {
    Ads* host = Ads::Instance.Get();
    if (!host) {
        if (!m_isFinished) Logger::LogWarning("AdTask: no orchestrator to deliver the ", NameOf(AdType), " result; it is dropped");
        // Marked finished even though nothing is delivered, so the warning appears once per task.
        m_isFinished = true;
        return;
    }
    host->StartRoutine(Deliver(shared_from_this(), isReqSucc, isRewarded, ad));
}

eng::Routine AdTask::Step(std::shared_ptr<AdTask> self) {
    co_await eng::NextFrame();
    // The index starts at -1, so the first step asks entry 0. With two entries the third step
    // reaches index 2 and ends the walk as failed.
    self->CurrentAdIdx += 1;
    // The size is read anew at each step because the orchestrator may have refilled the list since
    // the last one.
    const int count = self->AdList ? static_cast<int>(self->AdList->size()) : 0;
    const bool knownType = self->AdType == ::AdType::Banner || self->AdType == ::AdType::Interstitial ||
                           self->AdType == ::AdType::RewardedVideo;
    if (self->CurrentAdIdx >= 0 && self->CurrentAdIdx < count && knownType) {
        // A copy: the adapter may rebuild the shared order while it is being asked.
        AdShow entry = (*self->AdList)[static_cast<size_t>(self->CurrentAdIdx)];
        self->Current = entry;
        switch (self->AdType) {
        case ::AdType::Banner: entry.AdBase->ShowBanner(self, entry.IdIdx); break;
        case ::AdType::Interstitial: entry.AdBase->ShowInterstitial(self, entry.IdIdx); break;
        case ::AdType::RewardedVideo: entry.AdBase->ShowRewardedVideo(self, entry.IdIdx); break;
        }
        co_await eng::NextFrame();
        co_return;
    }
    self->Finish(false, false, ::Advertiser::NetA);
}

// The check and the mark run inside the call that starts this routine, so of two results
// reported in one frame the first wins.
eng::Routine AdTask::Deliver(std::shared_ptr<AdTask> self, bool isReqSucc, bool isRewarded, ::Advertiser ad) {
    if (self->m_isFinished) co_return;
    self->m_isFinished = true;
    co_await eng::NextFrame();
    // The orchestrator lets go of the task before the callback runs; self keeps it alive until
    // this routine ends.
    if (Ads* host = Ads::Instance.Get()) host->OnTaskCompleted(self);
    if (!self->Callback) {
        Logger::LogWarning("AdTask callback (", NameOf(self->AdType), "): none was given");
    } else {
        // An exception from the requester's callback is logged here and does not leave the
        // routine.
        try {
            self->Callback(isReqSucc, isRewarded, ad);
        } catch (const std::exception& e) {
            Logger::LogWarning("AdTask callback (", NameOf(self->AdType), "): ", e.what());
        } catch (...) {
            Logger::LogWarning("AdTask callback (", NameOf(self->AdType), "): an unknown exception");
        }
    }
    co_await eng::NextFrame();
}
