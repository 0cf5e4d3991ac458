#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/analytics/ABTest.h"
#include "game/support/PersistentSingleton.h"

// The game's one gateway to the game-analytics service (eng::AnalyticsService::Current()).
// It starts the service, answers the remote settings that steer ad pacing, reports the A/B group
// as custom dimension 1, times rewarded videos and offers one operation per analytics event, so no
// caller builds an event text itself.
//
// It sits on an object of the first scene, survives scene changes, and a second copy destroys
// itself. Every event operation and settings getter is static: they need nothing from the live
// wrapper, so `StatsWrapper::DE_Sound()` and `StatsWrapper::Instance->DE_Sound()` both work, and
// an event sent before the service started is dropped by the service, never by a crash here.
// "level" is the level number the caller passes (GamePlay's CurrentLevel), written in decimal.
// Main thread only.
class StatsWrapper : public PersistentSingleton<StatsWrapper> {
public:
    // False until the live wrapper has started the service and reported the A/B group; the
    // remote ad configuration sends its test events only after that.
    static bool Inited;

    // The installation's A/B group, drawn when the wrapper starts.
    ::ABTest ABTest;

    // The unit id whose reward timer runs; empty while no rewarded video is on screen.
    static std::string currentRewardedVideoPlacement;

    void AwakeInstance() override;
    void OnDestroyInstance() override;

    // The engine has no pause callback yet: the app calls this on Instance when it goes to the
    // background (true) and comes back (false). A running reward timer is paused and resumed so
    // that time spent away is not counted as watching.
    void OnApplicationPause(bool paused);

    // Remote settings, read afresh at every call; each falls back to its default while the
    // remote configuration has not arrived or holds no whole number under the key.
    static bool ShowAd();                 // "show_ad" != 0, default 1
    static int InterstitialRuler();       // "in_ruler", default 0: 0 time rule, else count rule
    static int InterstitialStartLevel();  // "in_startlv", default 3
    static int InterstitialInterval();    // "in_interval", default 10 (seconds)
    static int InterstitialLevel();       // "in_played", default 1
    static bool IsShowUIBanner();         // "banner" == 1, default 0
    static int InterstitialOrderRuler();  // "in_order", default 0
    static int ParkingPopStartLevel();    // "parking_lv", default 1
    static int DoubleRewardStartLevel();  // "d_rw_lv", default 1

    static int GetRemoteInt(const std::string& key, int defaultValue);
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);

    // Called by the ad adapters when a rewarded video opens and closes; Stop answers the watched
    // milliseconds, sent as the duration of the show ad event.
    static void StartRewardTimer(const std::string& adid);
    static int64_t StopRewardTimer(const std::string& adid);

    // Ad funnel design events; `advertiser` is the class name of the mediation adapter that
    // served the ad.
    static void Ad_Banner_Req_Times();
    static void Ad_Banner_Loaded_Times(const std::string& advertiser);
    static void Ad_Banner_Show_Times(const std::string& advertiser);
    static void Ad_Banner_Click_Times(const std::string& advertiser);
    static void Ad_Inter_Req_Times();
    static void Ad_Inter_Loaded_Times(const std::string& advertiser);
    static void Ad_Inter_Show_Times(const std::string& advertiser);
    static void Ad_Inter_Show_Times(const std::string& advertiser, int level);
    static void Ad_Inter_Click_Times(const std::string& advertiser);
    static void Ad_Reward_Req_Times();
    static void Ad_Reward_Loaded_Times(const std::string& advertiser);
    static void Ad_Reward_Show_Times(const std::string& advertiser);
    static void Ad_Reward_Click_Times(const std::string& advertiser);

    // Home page and shop design events.
    static void DE_Enter();
    static void DE_Sound();
    static void DE_Vibrate();
    static void DE_Shop();
    static void DE_ShopRandom();
    static void DE_ShopSelect(int id);
    static void DE_PushEnter();
    static void HomePageGamePageLevelRepeatDead(int level, int dead);
    static void OnUserEnterMainPageClickButtonDesignEvent();

    // Progression events.
    static void OnProgressionStart(int level);
    static void PE_StartGameTimes(int level);
    static void PE_StartGamePeople(int level);
    static void OnProgressionComplete(int level);
    static void PE_CompleteGameTimes(int level);
    static void PE_CompleteGamePeople(int level);
    static void PE_ResetClickCount(int level, int count);
    static void PE_FailGameTimes(int level);
    static void PE_FailGamePeople(int level);
    static void OnProgressionFailScore(int level);
    static void PE_CompleteReplaypageTimes(int level);
    static void PE_ResetClick(int level);
    static void PE_Hint1Get(int level);
    static void PE_Hint1Use(int level);
    static void PE_Hint2Get(int level);
    static void PE_Hint2Use(int level);
    static void PE_CompletePageHintGet(int level);
    static void PE_SkipClick(int level);
    static void PE_SkinRewardClick(bool b, int level);
    static void PE_SKinRewardGet(int level);
    static void PE_VideoReviveClick(bool b, int level);
    static void PE_VideoRevive(int level);
    static void PE_SuccessPageInterstitialOnClickNext(int level);
    static void PE_FailPageInterstitialOnClickRestart(int level);
    static void OnProgressionClickNextLevel(int level);
    static void PE_CoinReviveClick(bool b, int level);
    static void PE_CoinReive(int level);
    static void PE_DoubleCoinClick(bool b, int level);
    static void PE_DoubleCoinGet(int level);
    static void PE_TreasureClick(bool b, int level);
    static void PE_TreasureGet(int level);
    static void PE_ParkClick(int level);
    static void PE_GoldClick(int level, bool click);
    static void PE_ReviveTimeClick(bool b, int level);
    static void PE_ReviveTime(int level);

    // Resource events.
    static void RE_VideoSkin();
    static void RE_VideRevive();
    static void RE_ShopBuySkin(int skinid, int cost);
    static void RE_TimeRevive();
    static void RE_VideoDoubleCoin();
    static void RE_VideoTwoKey();
    static void RE_ShopVideoSkin();
    static void RE_CoinRevive();
    static void RE_VideoSkip();

    static void Describe(eng::TypeBuilder<StatsWrapper>& t) {
        t.Base<eng::Behaviour>().Method("OnApplicationPause", &StatsWrapper::OnApplicationPause);
    }

private:
    void OnRemoteConfigsUpdated();

    int m_remoteListener = 0;
};
