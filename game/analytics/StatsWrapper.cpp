/*
 * Turns moments of the game into analytics events and reads the settings that the analytics
 * service supplies remotely. On awake it starts the service if needed, subscribes to remote
 * updates and settles the A/B group; Inited is true from the end of that until the instance is
 * destroyed. The reporting methods mostly hold fixed texts and go through small helpers for
 * design, progression and resource events. The whole-number settings share one parser and fall
 * back to a default. A reward timer's id is kept from start to stop, so that an app pause can hold
 * the timer.
 */
#include "game/analytics/StatsWrapper.h"

#include <cctype>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"

bool StatsWrapper::Inited = false;
// Empty means that there is no reward timer for OnApplicationPause to act on.
std::string StatsWrapper::currentRewardedVideoPlacement;

namespace {

using Service = eng::AnalyticsService;
using Status = Service::ProgressionStatus;
using Flow = Service::ResourceFlow;

Service& Analytics() { return Service::Current(); }

void Design(const std::string& eventId) { Analytics().NewDesignEvent(eventId); }

// The level is sent as text in the last part: PE_StartGameTimes(12) reports "game", "times", "12".
void Progression(Status status, const std::string& p1, const std::string& p2, int level) {
    Analytics().NewProgressionEvent(status, p1, p2, std::to_string(level));
}

// For events with a single fixed part; the level then moves up to second place, as in
// "SkinGet_page", "12".
void Progression(Status status, const std::string& p1, int level) {
    Analytics().NewProgressionEvent(status, p1, std::to_string(level));
}

void Resource(Flow flow, const std::string& currency, float amount, const std::string& itemType, const std::string& itemId) {
    Analytics().NewResourceEvent(flow, currency, amount, itemType, itemId);
}

// A whole number as the service's remote settings write one: optional blanks around an optional
// sign and decimal digits that fit an int. Anything else ("5.0", "1e3", "12abc") is not one.
bool ParseWholeNumber(const std::string& text, int& out) {
    // For " +12 " the blanks are cut to leave "+12", the plus is skipped, and from_chars reads 12
    // and stops exactly at the end.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // from_chars takes a minus but no plus; a plus is stripped here, and "+-5" must not pass.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') return false;
    }
    // Blank text and a lone "+" end here.
    if (begin == end) return false;
    const char* last = text.data() + end;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + begin, last, value);
    // Both tests are needed: 3000000000 sets ec because it does not fit an int, while "12abc"
    // parses as 12 without an error but stops before the end. `out` is left untouched on failure.
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

} // namespace

void StatsWrapper::AwakeInstance() {

    Service& service = Analytics();
    // Another start of the wrapper in the same run finds the service running already.
    if (!service.IsInitialized()) service.Initialize();
    // The listener holds a Ref instead of a bare `this`, so a call that comes after the component
    // is destroyed finds it null and does nothing.
    eng::Ref<StatsWrapper> self(this);
    m_remoteListener = service.AddRemoteConfigsListener([self] {
        if (self) self->OnRemoteConfigsUpdated();
    });
    // Logs the state once at start, without waiting for the listener to be called.
    OnRemoteConfigsUpdated();

    // Must come before A() is asked: until Init has run, A() is true for everyone and each
    // installation would be reported as "level-a". It also reseeds the engine's shared random
    // generator.
    ABTest.Init("ABTest");
    service.SetCustomDimension01(ABTest.A() ? "level-a" : "level-b");
    // Set last, so whoever sees Inited true can rely on the service having been started and the
    // group dimension set.
    Inited = true;
}

void StatsWrapper::OnDestroyInstance() {
    Analytics().RemoveRemoteConfigsListener(m_remoteListener);
    Inited = false;
}

// Only logs. The remote getters ask the service afresh on each call, so there are no cached values
// to renew here.
void StatsWrapper::OnRemoteConfigsUpdated() {
    eng::Log::Info("onCommandCenterUpdate");
    if (!Analytics().IsRemoteConfigsReady()) eng::Log::Info("IsCommandCenterReady false");
}

void StatsWrapper::OnApplicationPause(bool paused) {
    // The timer id is static and so shared with a second copy of the component; without the IsCopy
    // test a copy could pause or resume the same timer again.
    if (IsCopy() || currentRewardedVideoPlacement.empty()) return;
    if (paused)
        Analytics().PauseTimer(currentRewardedVideoPlacement);
    else
        Analytics().ResumeTimer(currentRewardedVideoPlacement);
}

// The default is answered in three cases: the remote settings are not ready, the key has no value,
// or its text is not a whole number. Only the last is logged.
int StatsWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    Service& service = Analytics();
    if (!service.IsRemoteConfigsReady()) return defaultValue;
    // The default travels as text and is parsed back below, so a key without a value takes the
    // same path as one that has it.
    const std::string text = service.GetRemoteConfigsValueAsString(key, std::to_string(defaultValue));
    int value = 0;
    if (ParseWholeNumber(text, value)) return value;
    eng::Log::Warning("StatsWrapper: remote setting \"", key, "\" = \"", text, "\" is not a whole number; using ", defaultValue);
    return defaultValue;
}

std::string StatsWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    Service& service = Analytics();
    if (!service.IsRemoteConfigsReady()) return defaultValue;
    return service.GetRemoteConfigsValueAsString(key, defaultValue);
}

// Any number but 0 counts as on, negative ones included, and so does the default of 1.
bool StatsWrapper::ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
int StatsWrapper::InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
// Numbers are passed on without a range check, here and in the other getters, so a remote -1
// reaches the caller as -1.
int StatsWrapper::InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
int StatsWrapper::InterstitialInterval() { return GetRemoteInt("in_interval", 10); }
int StatsWrapper::InterstitialLevel() { return GetRemoteInt("in_played", 1); }
// Unlike show_ad, only exactly 1 turns this on: a remote 2 means no banner here but would still
// mean ads there.
bool StatsWrapper::IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
int StatsWrapper::InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
int StatsWrapper::ParkingPopStartLevel() { return GetRemoteInt("parking_lv", 1); }
int StatsWrapper::DoubleRewardStartLevel() { return GetRemoteInt("d_rw_lv", 1); }

// Remembers the id so that OnApplicationPause can stop the clock while the app is in the
// background. One id is held at a time; a second start replaces it.
void StatsWrapper::StartRewardTimer(const std::string& adid) {
    currentRewardedVideoPlacement = adid;
    Analytics().StartTimer(adid);
}

// Clearing the id makes later pauses leave the timer alone. The elapsed time is passed on in the
// service's own unit.
int64_t StatsWrapper::StopRewardTimer(const std::string& adid) {
    const int64_t elapsed = Analytics().StopTimer(adid);
    currentRewardedVideoPlacement.clear();
    return elapsed;
}

void StatsWrapper::Ad_Banner_Req_Times() { Design("banner:request"); }
// Design event ids are paths with colons between the parts. A loaded ad is reported as "filling",
// with the advertiser as the last part.
void StatsWrapper::Ad_Banner_Loaded_Times(const std::string& advertiser) { Design("banner:filling:" + advertiser); }
void StatsWrapper::Ad_Banner_Show_Times(const std::string& advertiser) { Design("banner:show:" + advertiser); }
void StatsWrapper::Ad_Banner_Click_Times(const std::string& advertiser) { Design("banner:click:" + advertiser); }
void StatsWrapper::Ad_Inter_Req_Times() { Design("inter:request"); }
void StatsWrapper::Ad_Inter_Loaded_Times(const std::string& advertiser) { Design("inter:filling:" + advertiser); }
void StatsWrapper::Ad_Inter_Show_Times(const std::string& advertiser) { Design("inter:show:" + advertiser); }
// The level goes before the advertiser, so level 7 gives "inter:show:7:" and then the advertiser,
// a different path from the overload without a level.
void StatsWrapper::Ad_Inter_Show_Times(const std::string& advertiser, int level) {
    Design("inter:show:" + std::to_string(level) + ":" + advertiser);
}
void StatsWrapper::Ad_Inter_Click_Times(const std::string& advertiser) { Design("inter:click:" + advertiser); }
void StatsWrapper::Ad_Reward_Req_Times() { Design("reward:request"); }
void StatsWrapper::Ad_Reward_Loaded_Times(const std::string& advertiser) { Design("reward:filling:" + advertiser); }
void StatsWrapper::Ad_Reward_Show_Times(const std::string& advertiser) { Design("reward:show:" + advertiser); }
void StatsWrapper::Ad_Reward_Click_Times(const std::string& advertiser) { Design("reward:click:" + advertiser); }

void StatsWrapper::DE_Enter() { Design("homepage:enter"); }
void StatsWrapper::DE_Sound() { Design("homepage:set:sound"); }
void StatsWrapper::DE_Vibrate() { Design("homepage:set:vibrate"); }
void StatsWrapper::DE_Shop() { Design("homepage:shop"); }
void StatsWrapper::DE_ShopRandom() { Design("homepage:shop:random"); }
void StatsWrapper::DE_ShopSelect(int id) { Design("homepage:shop:skin_" + std::to_string(id)); }
void StatsWrapper::DE_PushEnter() { Design("push:enter"); }
// Level 4 with 2 deaths gives "homePage:gamePage:repeat:repeat_4:2".
void StatsWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    Design("homePage:gamePage:repeat:repeat_" + std::to_string(level) + ":" + std::to_string(dead));
}
void StatsWrapper::OnUserEnterMainPageClickButtonDesignEvent() { Design("homePage: enter"); }

// The three start events differ only in their second part: "level", "times" or "people". Each call
// sends one event; nothing here holds back repeats, so how often each is sent is up to the caller.
void StatsWrapper::OnProgressionStart(int level) { Progression(Status::Start, "game", "level", level); }
void StatsWrapper::PE_StartGameTimes(int level) { Progression(Status::Start, "game", "times", level); }
void StatsWrapper::PE_StartGamePeople(int level) { Progression(Status::Start, "game", "people", level); }
void StatsWrapper::OnProgressionComplete(int level) { Progression(Status::Complete, "game", "level", level); }
void StatsWrapper::PE_CompleteGameTimes(int level) { Progression(Status::Complete, "game", "times", level); }
void StatsWrapper::PE_CompleteGamePeople(int level) { Progression(Status::Complete, "game", "people", level); }
// The count takes the second part and the level stays last: level 12 with count 3 reports
// "continuePage2", "3", "12".
void StatsWrapper::PE_ResetClickCount(int level, int count) {
    Progression(Status::Complete, "continuePage2", std::to_string(count), level);
}
void StatsWrapper::PE_FailGameTimes(int level) { Progression(Status::Fail, "game", "times", level); }
void StatsWrapper::PE_FailGamePeople(int level) { Progression(Status::Fail, "game", "people", level); }
void StatsWrapper::OnProgressionFailScore(int level) { Progression(Status::Fail, "game", "level", level); }
void StatsWrapper::PE_CompleteReplaypageTimes(int level) { Progression(Status::Complete, "replaypage", "times", level); }
void StatsWrapper::PE_ResetClick(int level) { Progression(Status::Complete, "continuePage", "replay", level); }
void StatsWrapper::PE_Hint1Get(int level) { Progression(Status::Start, "point1_get", "click", level); }
void StatsWrapper::PE_Hint1Use(int level) { Progression(Status::Start, "point1_use", "click", level); }
void StatsWrapper::PE_Hint2Get(int level) { Progression(Status::Start, "point2_get", "click", level); }
void StatsWrapper::PE_Hint2Use(int level) { Progression(Status::Start, "point2_use", "click", level); }
void StatsWrapper::PE_CompletePageHintGet(int level) { Progression(Status::Complete, "point_get", "click", level); }
void StatsWrapper::PE_SkipClick(int level) { Progression(Status::Complete, "skip_get", "click", level); }
// The flag picks only the middle part, "use" or "no"; both answers are sent with the status
// Complete.
void StatsWrapper::PE_SkinRewardClick(bool b, int level) { Progression(Status::Complete, "Skin_get", b ? "use" : "no", level); }
void StatsWrapper::PE_SKinRewardGet(int level) { Progression(Status::Complete, "SkinGet_page", level); }
// The status is Fail for both answers, so only the middle part, "video" or "no", tells them apart.
void StatsWrapper::PE_VideoReviveClick(bool b, int level) {
    Progression(Status::Fail, "Continue_get", b ? "video" : "no", level);
}
void StatsWrapper::PE_VideoRevive(int level) { Progression(Status::Fail, "ContinueGet_page", "life_video", level); }
void StatsWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    Progression(Status::Complete, "ReplayPage", "carry", level);
}
void StatsWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    Progression(Status::Fail, "ReplayPage2", "replay", level);
}
void StatsWrapper::OnProgressionClickNextLevel(int level) {
    eng::Log::Info("next level:", level);
    Progression(Status::Complete, "resultPage", "next level", level);
}
// PE_ResetClick and PE_CoinReive also report under "continuePage"; the status and the second part
// keep the events distinct.
void StatsWrapper::PE_CoinReviveClick(bool b, int level) { Progression(Status::Fail, "continuePage", b ? "gold" : "no", level); }
void StatsWrapper::PE_CoinReive(int level) { Progression(Status::Fail, "continuePage", "life_get", level); }
void StatsWrapper::PE_DoubleCoinClick(bool b, int level) {
    Progression(Status::Complete, "resultPage", b ? "rewardVideo" : "no", level);
}
void StatsWrapper::PE_DoubleCoinGet(int level) { Progression(Status::Complete, "rewardVideo_page", level); }
void StatsWrapper::PE_TreasureClick(bool b, int level) {
    Progression(Status::Complete, "treasurePage", b ? "video" : "no", level);
}
void StatsWrapper::PE_TreasureGet(int level) { Progression(Status::Complete, "treasureGet_page", level); }
void StatsWrapper::PE_ParkClick(int level) { Progression(Status::Complete, "park_get", "click", level); }
// Here the level comes before the flag, the reverse of the other click events. int and bool
// convert silently, so PE_GoldClick(true, 12) would compile and report "rewardVideo" at level 1.
void StatsWrapper::PE_GoldClick(int level, bool click) {
    Progression(Status::Complete, "gold_get", click ? "rewardVideo" : "no", level);
}
void StatsWrapper::PE_ReviveTimeClick(bool b, int level) { Progression(Status::Fail, "timePage", b ? "timevideo" : "no", level); }
void StatsWrapper::PE_ReviveTime(int level) { Progression(Status::Fail, "timevideo_Page", "time_video", level); }

void StatsWrapper::RE_VideoSkin() { Resource(Flow::Source, "skin", 1, "Skin_get", "videoAd"); }
void StatsWrapper::RE_VideRevive() { Resource(Flow::Source, "life", 1, "Continue", "videoAd"); }
// The one resource event that is a Sink, since gold leaves the player: skin 5 for 300 reports 300
// "gold" with the item id "skin_5".
void StatsWrapper::RE_ShopBuySkin(int skinid, int cost) {
    Resource(Flow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + std::to_string(skinid));
}
void StatsWrapper::RE_TimeRevive() { Resource(Flow::Source, "time", 5, "continue", "videoAd"); }
// Reports one "chance" per call; the number of coins gained is not part of the event.
void StatsWrapper::RE_VideoDoubleCoin() { Resource(Flow::Source, "chance", 1, "bonus_coins", "videoAd"); }
void StatsWrapper::RE_VideoTwoKey() { Resource(Flow::Source, "key", 2, "key_get", "videoAd"); }
void StatsWrapper::RE_ShopVideoSkin() { Resource(Flow::Source, "skin", 1, "skin_get", "ramdom_video"); }
// The resource reported is the life gained, with "gold" as the item id where RE_VideRevive has
// "videoAd".
void StatsWrapper::RE_CoinRevive() { Resource(Flow::Source, "life", 1, "continue", "gold"); }
void StatsWrapper::RE_VideoSkip() { Resource(Flow::Source, "skip", 1, "skip_get", "videoAd"); }
