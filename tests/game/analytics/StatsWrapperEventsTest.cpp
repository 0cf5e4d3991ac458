#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/ServiceHost.h"
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;
using Fields = std::vector<std::string>;

// One row of a table: operation only names the row in failure messages, send makes the call, and
// expected lists the recorded fields with the kind first.
struct EventCase {
    const char* operation;
    std::function<void()> send;
    Fields expected;
};

// The dashboards find every report by these exact texts, so each operation is pinned to its own.
class StatsWrapperEventsTest : public AnalyticsWorld {
protected:
    // Empties the record before each row, so a row is judged by its own event alone. A row that
    // sends no event or several stops the whole table, because ASSERT leaves this function and
    // events[0] needs an entry; a wrong text only marks its row and the rest still run.
    void ExpectEach(const std::vector<EventCase>& cases) {
        for (const auto& c : cases) {
            recorded->events.clear();
            c.send();
            ASSERT_EQ(recorded->events.size(), 1u) << c.operation;
            EXPECT_EQ(recorded->events[0], c.expected) << c.operation;
        }
    }
};

// The three request events take no argument and end at the step; the others append the advertiser
// text unchanged as the last part. A level given to Ad_Inter_Show_Times goes between step and
// advertiser: 23 gives inter:show:23:FirstNetworkAdapter. Loaded events use the step name filling.
// The rows capture adv by reference, which holds because ExpectEach runs them before the test
// returns.
TEST_F(StatsWrapperEventsTest, AdFunnelDesignEventsNameTheAdvertiserAfterTheirStep) {
    const std::string adv = "FirstNetworkAdapter";
    ExpectEach({
        {"Ad_Banner_Req_Times", [] { StatsWrapper::Ad_Banner_Req_Times(); }, {"design", "banner:request"}},
        {"Ad_Banner_Loaded_Times", [&] { StatsWrapper::Ad_Banner_Loaded_Times(adv); }, {"design", "banner:filling:FirstNetworkAdapter"}},
        {"Ad_Banner_Show_Times", [&] { StatsWrapper::Ad_Banner_Show_Times(adv); }, {"design", "banner:show:FirstNetworkAdapter"}},
        {"Ad_Banner_Click_Times", [&] { StatsWrapper::Ad_Banner_Click_Times(adv); }, {"design", "banner:click:FirstNetworkAdapter"}},
        {"Ad_Inter_Req_Times", [] { StatsWrapper::Ad_Inter_Req_Times(); }, {"design", "inter:request"}},
        {"Ad_Inter_Loaded_Times", [&] { StatsWrapper::Ad_Inter_Loaded_Times(adv); }, {"design", "inter:filling:FirstNetworkAdapter"}},
        {"Ad_Inter_Show_Times", [&] { StatsWrapper::Ad_Inter_Show_Times(adv); }, {"design", "inter:show:FirstNetworkAdapter"}},
        {"Ad_Inter_Show_Times with level", [&] { StatsWrapper::Ad_Inter_Show_Times(adv, 23); },
         {"design", "inter:show:23:FirstNetworkAdapter"}},
        {"Ad_Inter_Click_Times", [&] { StatsWrapper::Ad_Inter_Click_Times(adv); }, {"design", "inter:click:FirstNetworkAdapter"}},
        {"Ad_Reward_Req_Times", [] { StatsWrapper::Ad_Reward_Req_Times(); }, {"design", "reward:request"}},
        {"Ad_Reward_Loaded_Times", [&] { StatsWrapper::Ad_Reward_Loaded_Times(adv); }, {"design", "reward:filling:FirstNetworkAdapter"}},
        {"Ad_Reward_Show_Times", [&] { StatsWrapper::Ad_Reward_Show_Times(adv); }, {"design", "reward:show:FirstNetworkAdapter"}},
        {"Ad_Reward_Click_Times", [&] { StatsWrapper::Ad_Reward_Click_Times(adv); }, {"design", "reward:click:FirstNetworkAdapter"}},
    });
}

// Ids are compared letter by letter, and two spellings are in use: the enter, settings and shop
// ids begin with homepage, the last two rows with homePage, and the final id has a space after its
// colon. DE_ShopSelect builds its last part from the skin number, so 9 gives skin_9.
TEST_F(StatsWrapperEventsTest, HomePageDesignEvents) {
    ExpectEach({
        {"DE_Enter", [] { StatsWrapper::DE_Enter(); }, {"design", "homepage:enter"}},
        {"DE_Sound", [] { StatsWrapper::DE_Sound(); }, {"design", "homepage:set:sound"}},
        {"DE_Vibrate", [] { StatsWrapper::DE_Vibrate(); }, {"design", "homepage:set:vibrate"}},
        {"DE_Shop", [] { StatsWrapper::DE_Shop(); }, {"design", "homepage:shop"}},
        {"DE_ShopRandom", [] { StatsWrapper::DE_ShopRandom(); }, {"design", "homepage:shop:random"}},
        {"DE_ShopSelect", [] { StatsWrapper::DE_ShopSelect(9); }, {"design", "homepage:shop:skin_9"}},
        {"DE_PushEnter", [] { StatsWrapper::DE_PushEnter(); }, {"design", "push:enter"}},
        // The level comes first in the id, then the count, although the count is the first placeholder.
        {"HomePageGamePageLevelRepeatDead", [] { StatsWrapper::HomePageGamePageLevelRepeatDead(7, 2); },
         {"design", "homePage:gamePage:repeat:repeat_7:2"}},
        {"OnUserEnterMainPageClickButtonDesignEvent", [] { StatsWrapper::OnUserEnterMainPageClickButtonDesignEvent(); },
         {"design", "homePage: enter"}},
    });
}

// The level is the last part in each row, as text. The plain, Times and People variants of start,
// complete and fail differ only in the second part: level, times or people. PE_ResetClickCount(5,
// 3) puts the count second and the level third, giving "3", "5". The first parts replaypage,
// ReplayPage and ReplayPage2 are three different texts and must not be merged.
TEST_F(StatsWrapperEventsTest, ProgressionEventsOfTheLevelRoad) {
    ExpectEach({
        {"OnProgressionStart", [] { StatsWrapper::OnProgressionStart(5); }, {"progression", "start", "game", "level", "5"}},
        {"PE_StartGameTimes", [] { StatsWrapper::PE_StartGameTimes(5); }, {"progression", "start", "game", "times", "5"}},
        {"PE_StartGamePeople", [] { StatsWrapper::PE_StartGamePeople(5); }, {"progression", "start", "game", "people", "5"}},
        {"OnProgressionComplete", [] { StatsWrapper::OnProgressionComplete(5); },
         {"progression", "complete", "game", "level", "5"}},
        {"PE_CompleteGameTimes", [] { StatsWrapper::PE_CompleteGameTimes(5); }, {"progression", "complete", "game", "times", "5"}},
        {"PE_CompleteGamePeople", [] { StatsWrapper::PE_CompleteGamePeople(5); },
         {"progression", "complete", "game", "people", "5"}},
        {"PE_ResetClickCount", [] { StatsWrapper::PE_ResetClickCount(5, 3); },
         {"progression", "complete", "continuePage2", "3", "5"}},
        {"PE_FailGameTimes", [] { StatsWrapper::PE_FailGameTimes(5); }, {"progression", "fail", "game", "times", "5"}},
        {"PE_FailGamePeople", [] { StatsWrapper::PE_FailGamePeople(5); }, {"progression", "fail", "game", "people", "5"}},
        {"OnProgressionFailScore", [] { StatsWrapper::OnProgressionFailScore(5); }, {"progression", "fail", "game", "level", "5"}},
        {"PE_CompleteReplaypageTimes", [] { StatsWrapper::PE_CompleteReplaypageTimes(5); },
         {"progression", "complete", "replaypage", "times", "5"}},
        {"PE_ResetClick", [] { StatsWrapper::PE_ResetClick(5); }, {"progression", "complete", "continuePage", "replay", "5"}},
        {"PE_SuccessPageInterstitialOnClickNext", [] { StatsWrapper::PE_SuccessPageInterstitialOnClickNext(5); },
         {"progression", "complete", "ReplayPage", "carry", "5"}},
        {"PE_FailPageInterstitialOnClickRestart", [] { StatsWrapper::PE_FailPageInterstitialOnClickRestart(5); },
         {"progression", "fail", "ReplayPage2", "replay", "5"}},
        {"OnProgressionClickNextLevel", [] { StatsWrapper::OnProgressionClickNextLevel(5); },
         {"progression", "complete", "resultPage", "next level", "5"}},
    });
}

// Where a method takes a flag, the flag picks the second part: false gives "no", true gives a word
// such as video, gold or rewardVideo. PE_SKinRewardGet, PE_DoubleCoinGet and PE_TreasureGet send
// two parts only, so 12 stands second and the recorded event has four fields instead of five. The
// revive rows report fail, the Hint1 and Hint2 rows start, and the rest complete.
TEST_F(StatsWrapperEventsTest, ProgressionEventsOfHintsSkipsRevivesAndRewards) {
    ExpectEach({
        {"PE_Hint1Get", [] { StatsWrapper::PE_Hint1Get(12); }, {"progression", "start", "point1_get", "click", "12"}},
        {"PE_Hint1Use", [] { StatsWrapper::PE_Hint1Use(12); }, {"progression", "start", "point1_use", "click", "12"}},
        {"PE_Hint2Get", [] { StatsWrapper::PE_Hint2Get(12); }, {"progression", "start", "point2_get", "click", "12"}},
        {"PE_Hint2Use", [] { StatsWrapper::PE_Hint2Use(12); }, {"progression", "start", "point2_use", "click", "12"}},
        {"PE_CompletePageHintGet", [] { StatsWrapper::PE_CompletePageHintGet(12); },
         {"progression", "complete", "point_get", "click", "12"}},
        {"PE_SkipClick", [] { StatsWrapper::PE_SkipClick(12); }, {"progression", "complete", "skip_get", "click", "12"}},
        {"PE_SkinRewardClick(false)", [] { StatsWrapper::PE_SkinRewardClick(false, 12); },
         {"progression", "complete", "Skin_get", "no", "12"}},
        {"PE_SkinRewardClick(true)", [] { StatsWrapper::PE_SkinRewardClick(true, 12); },
         {"progression", "complete", "Skin_get", "use", "12"}},
        {"PE_SKinRewardGet", [] { StatsWrapper::PE_SKinRewardGet(12); }, {"progression", "complete", "SkinGet_page", "12"}},
        {"PE_VideoReviveClick(true)", [] { StatsWrapper::PE_VideoReviveClick(true, 12); },
         {"progression", "fail", "Continue_get", "video", "12"}},
        {"PE_VideoReviveClick(false)", [] { StatsWrapper::PE_VideoReviveClick(false, 12); },
         {"progression", "fail", "Continue_get", "no", "12"}},
        {"PE_VideoRevive", [] { StatsWrapper::PE_VideoRevive(12); }, {"progression", "fail", "ContinueGet_page", "life_video", "12"}},
        {"PE_CoinReviveClick(true)", [] { StatsWrapper::PE_CoinReviveClick(true, 12); },
         {"progression", "fail", "continuePage", "gold", "12"}},
        {"PE_CoinReviveClick(false)", [] { StatsWrapper::PE_CoinReviveClick(false, 12); },
         {"progression", "fail", "continuePage", "no", "12"}},
        {"PE_CoinReive", [] { StatsWrapper::PE_CoinReive(12); }, {"progression", "fail", "continuePage", "life_get", "12"}},
        {"PE_DoubleCoinClick(true)", [] { StatsWrapper::PE_DoubleCoinClick(true, 12); },
         {"progression", "complete", "resultPage", "rewardVideo", "12"}},
        {"PE_DoubleCoinClick(false)", [] { StatsWrapper::PE_DoubleCoinClick(false, 12); },
         {"progression", "complete", "resultPage", "no", "12"}},
        {"PE_DoubleCoinGet", [] { StatsWrapper::PE_DoubleCoinGet(12); }, {"progression", "complete", "rewardVideo_page", "12"}},
        {"PE_TreasureClick(true)", [] { StatsWrapper::PE_TreasureClick(true, 12); },
         {"progression", "complete", "treasurePage", "video", "12"}},
        {"PE_TreasureClick(false)", [] { StatsWrapper::PE_TreasureClick(false, 12); },
         {"progression", "complete", "treasurePage", "no", "12"}},
        {"PE_TreasureGet", [] { StatsWrapper::PE_TreasureGet(12); }, {"progression", "complete", "treasureGet_page", "12"}},
        {"PE_ParkClick", [] { StatsWrapper::PE_ParkClick(12); }, {"progression", "complete", "park_get", "click", "12"}},
        // Here the level comes before the flag.
        {"PE_GoldClick(true)", [] { StatsWrapper::PE_GoldClick(12, true); },
         {"progression", "complete", "gold_get", "rewardVideo", "12"}},
        {"PE_GoldClick(false)", [] { StatsWrapper::PE_GoldClick(12, false); }, {"progression", "complete", "gold_get", "no", "12"}},
        {"PE_ReviveTimeClick(true)", [] { StatsWrapper::PE_ReviveTimeClick(true, 12); },
         {"progression", "fail", "timePage", "timevideo", "12"}},
        {"PE_ReviveTimeClick(false)", [] { StatsWrapper::PE_ReviveTimeClick(false, 12); },
         {"progression", "fail", "timePage", "no", "12"}},
        {"PE_ReviveTime", [] { StatsWrapper::PE_ReviveTime(12); }, {"progression", "fail", "timevideo_Page", "time_video", "12"}},
    });
}

// The fields after the kind are flow, currency, amount, item type and item id. RE_ShopBuySkin is
// the one sink: the price 300 is the amount and skin 4 goes into the id. The others are sources
// with fixed amounts: 5 for time, 2 for keys and 1 for the rest. Letter case counts, so Skin_get
// from RE_VideoSkin and skin_get from RE_ShopVideoSkin are two item types.
TEST_F(StatsWrapperEventsTest, ResourceEvents) {
    ExpectEach({
        {"RE_VideoSkin", [] { StatsWrapper::RE_VideoSkin(); }, {"resource", "source", "skin", "1", "Skin_get", "videoAd"}},
        {"RE_VideRevive", [] { StatsWrapper::RE_VideRevive(); }, {"resource", "source", "life", "1", "Continue", "videoAd"}},
        {"RE_ShopBuySkin", [] { StatsWrapper::RE_ShopBuySkin(4, 300); }, {"resource", "sink", "gold", "300", "skin", "skin_4"}},
        {"RE_TimeRevive", [] { StatsWrapper::RE_TimeRevive(); }, {"resource", "source", "time", "5", "continue", "videoAd"}},
        {"RE_VideoDoubleCoin", [] { StatsWrapper::RE_VideoDoubleCoin(); },
         {"resource", "source", "chance", "1", "bonus_coins", "videoAd"}},
        {"RE_VideoTwoKey", [] { StatsWrapper::RE_VideoTwoKey(); }, {"resource", "source", "key", "2", "key_get", "videoAd"}},
        {"RE_ShopVideoSkin", [] { StatsWrapper::RE_ShopVideoSkin(); },
         {"resource", "source", "skin", "1", "skin_get", "ramdom_video"}},
        {"RE_CoinRevive", [] { StatsWrapper::RE_CoinRevive(); }, {"resource", "source", "life", "1", "continue", "gold"}},
        {"RE_VideoSkip", [] { StatsWrapper::RE_VideoSkip(); }, {"resource", "source", "skip", "1", "skip_get", "videoAd"}},
    });
}

// The log line comes in addition to the progression event, whose texts the level table above
// checks.
TEST_F(StatsWrapperEventsTest, NextLevelClickAlsoWritesTheEngineLog) {
    eng::LogCapture log;
    StatsWrapper::OnProgressionClickNextLevel(41);
    EXPECT_TRUE(log.Contains("next level:41"));
}

// Checks that the number arrives with no padding or thousands separator. The last call also has a
// count of 0, which must be sent as "0" and not left out like an empty part.
TEST_F(StatsWrapperEventsTest, LevelsAreWrittenInDecimalWhateverTheirSize) {
    StatsWrapper::OnProgressionStart(1);
    StatsWrapper::OnProgressionStart(120);
    StatsWrapper::PE_ResetClickCount(1000, 0);
    ASSERT_EQ(recorded->events.size(), 3u);
    EXPECT_EQ(recorded->events[0].back(), "1");
    EXPECT_EQ(recorded->events[1].back(), "120");
    EXPECT_EQ(recorded->events[2], (Fields{"progression", "complete", "continuePage2", "0", "1000"}));
}

// The stand-in service as the app runs it: the lines in analytics.jsonl carry the ids, parts and
// the A/B group that the wrapper reported.
class StatsWrapperEventLogTest : public AnalyticsWorld {
protected:
    // The base constructor has already installed the recording service; this one replaces it, so
    // recorded gets no events in these tests. The folder name contains the test's name, which
    // keeps tests of this fixture apart.
    StatsWrapperEventLogTest() {
        dir = std::filesystem::temp_directory_path() /
              ("bt_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, so that Lines cannot read old
        // entries.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::AnalyticsService::SetOutputDir(dir.string());
        nlohmann::json serviceSettings = {{"game_key", "k"},
                                          {"secret_key", "s"},
                                          {"custom_dimensions_01", {"level-a", "level-b"}}};
        eng::AnalyticsService::SetCurrent(
            std::make_unique<eng::AnalyticsStandIn>(eng::ServiceHost::Current(), serviceSettings));
    }
    ~StatsWrapperEventLogTest() override {
        // The engine is shut down while the folder is still there, so anything its objects write
        // on the way out has a place to go. The base destructor's own reset then finds nothing
        // left to do.
        engine.reset();
        // This setting outlives the fixture, so it must stop naming the folder that is deleted
        // next.
        eng::AnalyticsService::SetOutputDir("");
        std::filesystem::remove_all(dir);
    }

    // Parses the file line by line, one JSON value each, in the order written. A missing file
    // gives an empty list, since the first read fails at once; a damaged line makes parse throw,
    // which fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir;
};

TEST_F(StatsWrapperEventLogTest, WrittenLinesCarryTheExactIdsPartsAndGroup) {
    // Stored before the wrapper starts, because a stored group wins over the draw; 1 is not 0, so
    // it means group B and the value level-b below. Without it the group would come from a draw.
    settings->SetInt("ABTest", 1);
    StartWrapper();
    StatsWrapper::RE_ShopBuySkin(4, 300);
    StatsWrapper::PE_SkinRewardClick(false, 12);
    StatsWrapper::HomePageGamePageLevelRepeatDead(7, 2);
    StatsWrapper::PE_SKinRewardGet(3);

    auto lines = Lines();
    // Has to stop the test on a wrong count, as the checks below index the lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "resource");
    EXPECT_EQ(lines[0]["flow"], "sink");
    EXPECT_EQ(lines[0]["currency"], "gold");
    EXPECT_EQ(lines[0]["amount"], 300);
    EXPECT_EQ(lines[0]["item_type"], "skin");
    EXPECT_EQ(lines[0]["item_id"], "skin_4");

    EXPECT_EQ(lines[1]["kind"], "progression");
    EXPECT_EQ(lines[1]["status"], "complete");
    EXPECT_EQ(lines[1]["progression01"], "Skin_get");
    EXPECT_EQ(lines[1]["progression02"], "no");
    EXPECT_EQ(lines[1]["progression03"], "12");

    EXPECT_EQ(lines[2]["kind"], "design");
    EXPECT_EQ(lines[2]["event_id"], "homePage:gamePage:repeat:repeat_7:2");

    // Two parts: the level is the second and there is no third.
    EXPECT_EQ(lines[3]["progression02"], "3");
    EXPECT_FALSE(lines[3].contains("progression03"));

    // None of the four calls passes the group, so each line must have received it from the
    // dimension set when the wrapper started.
    for (auto& line : lines) EXPECT_EQ(line["custom_01"], "level-b") << line.dump();
}

} // namespace
