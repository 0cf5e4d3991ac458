#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/ServiceHost.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

using GA = AnalyticsService;
using Json = nlohmann::json;

class AnalyticsServiceTest : public ServiceWorld {
protected:
    // The directory member is built before this body runs, so its path is ready to use here.
    AnalyticsServiceTest() { AnalyticsService::SetOutputDir(dir.Path()); }

    // A service with account settings of its own, as the real one reads them from its settings asset.
    std::unique_ptr<AnalyticsStandIn> Make(Json settings = Json::object()) {
        return std::make_unique<AnalyticsStandIn>(ServiceHost::Current(), std::move(settings));
    }
    // A file that does not exist yields no lines, so a test can use this to show that nothing was
    // written.
    std::vector<Json> FileLines() const {
        std::ifstream in(dir.File("analytics.jsonl"));
        std::vector<Json> lines;
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, bad text gives a discarded value. The line is then
            // reported and still counted, and the rest are read.
            Json parsed = Json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
            lines.push_back(parsed);
        }
        return lines;
    }
    ScratchDir dir;
};

TEST_F(AnalyticsServiceTest, EachEventIsOneJsonLineWithEveryFieldItCarries) {
    auto ga = Make();
    ga->Initialize();
    ga->SetCustomDimension01("level-b");
    ga->NewDesignEvent("banner:request");
    // 2.5 is exact as a float, so it equals the double in the expected line without a tolerance.
    ga->NewDesignEvent("homepage:enter", 2.5f);
    ga->NewProgressionEvent(GA::ProgressionStatus::Start, "game", "level", "12");
    ga->NewProgressionEvent(GA::ProgressionStatus::Complete, "SkinGet_page", "12");
    ga->NewResourceEvent(GA::ResourceFlow::Sink, "gold", 300, "skin", "skin_4");
    ga->NewAdEvent(GA::AdAction::Show, GA::AdType::RewardedVideo, "firstads", "unit-7", 15250);
    ga->NewAdEvent(GA::AdAction::FailedShow, GA::AdType::Interstitial, "firstads", "unit-8");

    // The event id joins the parts with colons, and parts not given are left out. The second
    // progression therefore has no third level, and the ad event without a duration has no
    // duration_ms field.
    std::vector<Json> expected = {
        {{"kind", "design"}, {"event_id", "banner:request"}},
        {{"kind", "design"}, {"event_id", "homepage:enter"}, {"value", 2.5}},
        {{"kind", "progression"}, {"event_id", "Start:game:level:12"}, {"status", "start"}, {"progression01", "game"},
         {"progression02", "level"}, {"progression03", "12"}},
        {{"kind", "progression"}, {"event_id", "Complete:SkinGet_page:12"}, {"status", "complete"},
         {"progression01", "SkinGet_page"}, {"progression02", "12"}},
        {{"kind", "resource"}, {"event_id", "Sink:gold:skin:skin_4"}, {"flow", "sink"}, {"currency", "gold"},
         {"amount", 300}, {"item_type", "skin"}, {"item_id", "skin_4"}},
        {{"kind", "ad"}, {"event_id", "show:rewarded_video:firstads:unit-7"}, {"action", "show"}, {"ad_type", "rewarded_video"},
         {"sdk", "firstads"}, {"placement", "unit-7"}, {"duration_ms", 15250}},
        {{"kind", "ad"}, {"event_id", "failed_show:interstitial:firstads:unit-8"}, {"action", "failed_show"},
         {"ad_type", "interstitial"}, {"sdk", "firstads"}, {"placement", "unit-8"}},
    };
    auto lines = FileLines();
    // This has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Json line = lines[i];
        ASSERT_TRUE(line.contains("time") && line["time"].is_string()) << line.dump();
        // The 24 characters are 10 for the date, 1 separator, 8 for the time, 4 for the point and
        // milliseconds, and 1 for the zone.
        EXPECT_EQ(line["time"].get<std::string>().size(), 24u) << "UTC to the millisecond: " << line["time"];
        EXPECT_EQ(line["custom_01"], "level-b");
        // The time changes from run to run and is only checked for its form. With both shared
        // fields taken out, the comparison is exact, so an unexpected extra field fails too.
        line.erase("time");
        line.erase("custom_01");
        EXPECT_EQ(line, expected[i]) << line.dump();
    }
    EXPECT_EQ(ga->Events(), lines);
}

TEST_F(AnalyticsServiceTest, EventsBeforeInitialiseAreDroppedLikeTheRealServiceDoes) {
    auto ga = Make();
    LogCapture log;
    ga->NewDesignEvent("early");
    EXPECT_TRUE(ga->Events().empty());
    EXPECT_TRUE(log.Contains("design event early dropped"));
    ga->Initialize();
    ga->NewDesignEvent("late");
    // Only the later event reaches the file: the early one is dropped for good, not held back
    // until Initialize.
    ASSERT_EQ(FileLines().size(), 1u);
    EXPECT_EQ(FileLines()[0]["event_id"], "late");
}

TEST_F(AnalyticsServiceTest, TheKeysAreNeverLogged) {
    LogCapture log;
    auto ga = Make({{"game_key", "g4m3k3y0123"}, {"secret_key", "s3cr3t4567"}});
    ga->Initialize();
    ga->NewDesignEvent("homepage:enter");
    // Running some frames gives work done after Initialize a chance to log as well.
    Frames(60);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.find("g4m3k3y0123"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cr3t4567"), std::string::npos) << line;
    }
    // Searching for just the start of the key also finds a shortened copy.
    for (auto& e : ga->Events()) EXPECT_EQ(e.dump().find("s3cr3t"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, ValuesTheSettingsDoNotListAreRefused) {
    // A list limits the values once it is given. Without lists, as in the first test, "level-b"
    // and "gold" are accepted as they come.
    auto ga = Make({{"custom_dimensions_01", {"level-a", "level-b"}}, {"resource_currencies", {"gold"}}, {"resource_item_types", {"skin"}}});
    ga->Initialize();
    LogCapture log;
    ga->SetCustomDimension01("level-c");
    ga->NewResourceEvent(GA::ResourceFlow::Source, "gems", 1, "skin", "x");
    ga->NewResourceEvent(GA::ResourceFlow::Source, "gold", 1, "hat", "x");
    ga->NewResourceEvent(GA::ResourceFlow::Source, "gold", 1, "skin", "x");
    ASSERT_EQ(ga->Events().size(), 1u);
    // The refused dimension is not kept, so the event that passes carries none.
    EXPECT_FALSE(ga->Events()[0].contains("custom_01"));
    EXPECT_EQ(log.Count("refused"), 3);
}

TEST_F(AnalyticsServiceTest, RemoteSettingsArriveAfterTheirDelayAndListenersHear) {
    RemoteSettingsFile::Use(dir.Write("rc.json", R"({"analytics": {"_simulate": {"delay": 1.0}, "in_interval": "20", "show_ad": 0}})"));
    auto ga = Make();
    int heard = 0;
    int removed = ga->AddRemoteConfigsListener([&] { ++heard; });
    ga->AddRemoteConfigsListener([&] {
        Note("updated");
        EXPECT_TRUE(ga->IsRemoteConfigsReady());
    });
    // Removed by the id that adding it returned. Its counter must stay at 0 while the other
    // listener is still called once.
    ga->RemoveRemoteConfigsListener(removed);
    ga->Initialize();
    double start = Now();
    // Read before the simulated delay of one second is over, so the default comes back although
    // the file says 20.
    EXPECT_EQ(ga->GetRemoteConfigsValueAsString("in_interval", "10"), "10");
    ASSERT_TRUE(StepUntil([&] { return ga->IsRemoteConfigsReady(); }));
    EXPECT_GE(Now() - start, 1.0);
    EXPECT_EQ(ga->GetRemoteConfigsValueAsString("in_interval", "10"), "20");
    // The file holds the number 0, which comes back as text and wins over the default.
    EXPECT_EQ(ga->GetRemoteConfigsValueAsString("show_ad", "1"), "0");
    EXPECT_EQ(ga->GetRemoteConfigsValueAsString("banner", "0"), "0");
    EXPECT_EQ(events, (std::vector<std::string>{"updated"}));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(handedOver);
}

TEST_F(AnalyticsServiceTest, RemoteSettingsThatNeverArriveLeaveEveryDefault) {
    // One file is valid but marked as never ready, the other is not JSON. Both must end in the
    // same state, even though the first holds a value for show_ad.
    for (const char* file : {R"({"analytics": {"_simulate": {"ready": false}, "show_ad": "0"}})", "not json"}) {
        Restart();
        RemoteSettingsFile::Use(dir.Write("rc.json", file));
        auto ga = Make();
        ga->AddRemoteConfigsListener(Noting("updated"));
        ga->Initialize();
        Seconds(5);
        EXPECT_FALSE(ga->IsRemoteConfigsReady()) << file;
        EXPECT_EQ(ga->GetRemoteConfigsValueAsString("show_ad", "1"), "1");
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(AnalyticsServiceTest, TimersCountOnlyWhileNotPaused) {
    auto ga = Make();
    ga->StartTimer("unit-r");
    Seconds(1);
    ga->PauseTimer("unit-r");
    // Pausing twice and resuming twice must count as once. The timer runs for 1 second, rests for
    // 2 and runs for 0.5, which makes 1500 ms.
    ga->PauseTimer("unit-r");
    Seconds(2);
    ga->ResumeTimer("unit-r");
    ga->ResumeTimer("unit-r");
    Seconds(0.5f);
    EXPECT_NEAR(static_cast<double>(ga->StopTimer("unit-r")), 1500, 40);
    EXPECT_EQ(ga->StopTimer("unit-r"), 0) << "a stopped timer is gone";

    ga->StartTimer("t");
    Seconds(3);
    ga->StartTimer("t");
    Seconds(1);
    // Without the restart this would be 4000.
    EXPECT_NEAR(static_cast<double>(ga->StopTimer("t")), 1000, 40) << "starting again restarts it";
}

TEST_F(AnalyticsServiceTest, WithoutAnOutputDirEventsStayInMemory) {
    // Replaces the directory set by the fixture. FileLines still looks there and must find
    // nothing.
    AnalyticsService::SetOutputDir("");
    auto ga = Make();
    ga->Initialize();
    ga->NewDesignEvent("x");
    EXPECT_EQ(ga->Events().size(), 1u);
    EXPECT_TRUE(FileLines().empty());
}

} // namespace
} // namespace eng::test
