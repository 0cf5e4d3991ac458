/*
 * Checks which network order the ad configuration answers for a placement and country, and how it
 * reports whether that order came from a fetched text or a built-in one. A test writes the remote
 * side's answer to a settings file, calls Init, steps frames until the set-up flag or the fetch
 * status changes, and only then asks for an order. The results are read back through three
 * channels: the captured ad log, the service's app events and the analytics design events. The
 * configuration and the service are process-wide, so a test that needs several set-ups restarts
 * between them.
 */
#include "game/ads/AdsRemoteConfig.h"

#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

using Service = eng::RemoteConfigService;

class AdsRemoteConfigTest : public AdsWorld {
protected:
    // The ad log has to be on because many expectations read its lines. Elsewhere MakeAds switches
    // it on, but these tests make no orchestrator.
    AdsRemoteConfigTest() { Logger::Enable = true; }

    // Starts the configuration against a remote side that answers `remote`, and waits until the
    // service is set up and its fetch has been answered.
    void StartWith(const nlohmann::json& remote) {
        // The remote file is in place before Init, which starts the one fetch; written later, the
        // answer could miss it.
        UseRemote(remote);
        AdsRemoteConfig::Init();
        ASSERT_TRUE(StepUntil([] { return AdsRemoteConfig::isRemoteInitialized; }));
        // Being set up does not mean the fetch has been answered, hence the second wait. It ends
        // on any status but Pending, so a failed fetch ends it too.
        ASSERT_TRUE(StepUntil([] { return Service::Current().LastFetchInfo().status != Service::FetchStatus::Pending; }, 2));
    }
    void StartUnavailable() {
        // UseRemote adds its zero delay to this same _simulate object, so the available member
        // stays beside it.
        UseRemote({{"_simulate", {{"available", "missing"}}}});
        AdsRemoteConfig::Init();
        // Waits on the dependency status because isRemoteInitialized stays false on this path and
        // would never end the wait.
        ASSERT_TRUE(StepUntil([] { return AdsRemoteConfig::dependencyStatus == Service::Availability::UnavailableMissing; }));
    }
    const std::vector<std::string>& AppEvents() { return RemoteConfig().AppEvents(); }
    // Counts exact matches over the run so far; the list is not emptied between calls.
    int AppEventCount(const std::string& name) {
        return static_cast<int>(std::count(AppEvents().begin(), AppEvents().end(), name));
    }
};

TEST_F(AdsRemoteConfigTest, WithoutTheServiceTheBuiltInTextsChooseByCountry) {
    StartUnavailable();
    EXPECT_FALSE(AdsRemoteConfig::isRemoteInitialized);
    EXPECT_TRUE(log.Contains("[ads]Could not resolve all remote config dependencies: missing"));
    struct Row {
        const char* country;
        const char* logged;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    // US and br show that the case of the country does not matter. CN has no member in the banner
    // text, so its banner order is the default one, while its other two orders come from its own
    // members. An empty country is logged as unknown and also takes default.
    for (Row row : {
             Row{"US", "us", "a2,a1,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
             Row{"TR", "tr", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
             Row{"CN", "cn", "a1,a2,f1,f2,u", "u,f2,a1,a2,f1", "u,f2,a1,a2,f1"},
             Row{"br", "br", "a1,a2,f1,f2,u", "a2,a1,u,f2,f1", "f2,u,f1,a1,a2,a3,f3"},
             Row{"", "unknown", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
         }) {
        eng::PhoneBridge::SetCountryOption(row.country);
        // Cleared for each row, so the counts below cover this row's four questions only: one
        // banner, one interstitial and two rewarded placements.
        log.Clear();
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), row.banner) << row.country;
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), row.interstitial) << row.country;
        for (AdPlacement placement : {AdPlacement::SkipReward, AdPlacement::Hint})
            EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(placement), row.rewarded) << row.country;
        EXPECT_EQ(log.Count(std::string("[ads]country: ") + row.logged), 4) << row.country;
        EXPECT_EQ(log.Count("[ads]got local config"), 4);
    }
    EXPECT_TRUE(AppEvents().empty()) << "no app events without the service";
}

TEST_F(AdsRemoteConfigTest, TheBuiltInTextsHoldExactlyTheirMembersAndEndWithTheMarker) {
    using Members = std::map<std::string, std::string>;
    struct Row {
        // A reference is enough here, as the texts are static members that outlive the table.
        const std::string& text;
        Members members;
    };
    for (const Row& row : {
             Row{AdsRemoteConfig::local_banner_order_str,
                 {{"default", "a1,a2,f1,f2,u"}, {"tr", "a1,a2,f1,f2,u"}, {"br", "a1,a2,f1,f2,u"}, {"us", "a2,a1,f1,f2,u"}, {"local", ""}}},
             Row{AdsRemoteConfig::local_interstitial_order_str,
                 {{"default", "a2,a1,f1,f2,u"}, {"tr", "f2,f1,u,a1,a2"}, {"br", "a2,a1,u,f2,f1"}, {"cn", "u,f2,a1,a2,f1"}, {"local", ""}}},
             Row{AdsRemoteConfig::local_rewarded_video_order_str,
                 {{"default", "f2,u,f1,a1,a2"}, {"tr", "f2,u,f1,a1,a2,a3,f3"}, {"br", "f2,u,f1,a1,a2,a3,f3"}, {"cn", "u,f2,a1,a2,f1"}, {"local", ""}}},
         }) {
        // Comparing whole maps makes an extra member fail as well as a missing or changed one. A
        // map forgets the order of the text, so the order is checked on the raw string below.
        EXPECT_EQ(nlohmann::json::parse(row.text).get<Members>(), row.members);
        EXPECT_LT(row.text.find("\"default\""), row.text.find("\"tr\""));
        // Any member after the marker would bring a comma behind it, so the last comma must stand
        // before the last "local".
        EXPECT_GT(row.text.rfind("\"local\""), row.text.rfind(",")) << "the marker is the last member";
    }
    EXPECT_EQ(AdsRemoteConfig::default_config, "a1,a2,f1,f2,u");
}

TEST_F(AdsRemoteConfigTest, EachPlacementHasItsRemoteKey) {
    struct Row {
        AdPlacement placement;
        const char* key;
    };
    // The value 9 is none of the four placements named in the other rows; it shows that an
    // unmatched placement gets the general key.
    for (Row row : {Row{AdPlacement::Banner, "ad_banner"}, Row{AdPlacement::Interstitial, "ad_inter"},
                    Row{AdPlacement::SkipReward, "ad_skip"}, Row{AdPlacement::Hint, "ad_point"},
                    Row{static_cast<AdPlacement>(9), "ad_config"}})
        EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(row.placement), row.key) << NameOf(row.placement);
}

TEST_F(AdsRemoteConfigTest, SetUpRegistersTheBuiltInTextsAsDefaultsAndFetchesOnce) {
    UseRemote(nlohmann::json::object());
    AdsRemoteConfig::Init();
    ASSERT_TRUE(StepUntil([] { return AdsRemoteConfig::isRemoteInitialized; }));
    EXPECT_TRUE(log.Contains("[ads]RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("[ads]Fetching data..."));
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"[zq]init ads"}));
    struct Row {
        const char* key;
        const std::string& text;
    };
    // The general key and both rewarded placements share one built-in text.
    for (Row row : {Row{"ad_banner", AdsRemoteConfig::local_banner_order_str}, Row{"ad_inter", AdsRemoteConfig::local_interstitial_order_str},
                    Row{"ad_config", AdsRemoteConfig::local_rewarded_video_order_str},
                    Row{"ad_skip", AdsRemoteConfig::local_rewarded_video_order_str},
                    Row{"ad_point", AdsRemoteConfig::local_rewarded_video_order_str}}) {
        // The remote side answered with an empty object, so no fetched value can hide a default.
        auto value = Service::Current().GetValue(row.key);
        EXPECT_EQ(value.text, row.text) << row.key;
        EXPECT_EQ(value.source, Service::ValueSource::Default) << row.key;
    }
    eng::PhoneBridge::SetCountryOption("us");
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    // The order came through the service, yet it counts as local: the marker member in the text
    // decides, not the route it took.
    EXPECT_EQ(AppEventCount("local ad config"), 1) << "the registered defaults carry the marker";

    ASSERT_TRUE(StepUntil([] { return Service::Current().LastFetchInfo().status == Service::FetchStatus::Success; }));
    EXPECT_TRUE(log.Contains("[ads]Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("[ads]Remote data loaded and ready (last fetch time "));
    // Gives a second fetch time to show up before the count is checked.
    Seconds(1);
    EXPECT_EQ(RemoteConfig().ServerFetches(), 1);
}

TEST_F(AdsRemoteConfigTest, FetchedTextsAreUsedWithTheirSourceReported) {
    // Each key is wrong or right in its own way: a usable text, a text that is not JSON, a number
    // where the country's order belongs, and a text with neither us nor default. The ad_skip key
    // is left out, so its registered default stays.
    StartWith({{"ad_point", {{"default", "a1"}}},
               {"ad_inter", "not json"},
               {"ad_banner", {{"us", 5}, {"default", "a2"}}},
               {"ad_config", {{"xx", "a1"}}}});
    eng::PhoneBridge::SetCountryOption("us");
    struct Row {
        const char* what;
        // Held as a function so that the question is asked after the log is cleared and the event
        // count is taken.
        std::function<std::string()> ask;
        const char* order;
        std::vector<std::string> appEvents;
        bool error;
    };
    // A text that parses without the marker reports remote first; if no order can be taken from
    // it, local follows and default_config is the answer. The banner row shows that a bad us
    // member does not fall through to the text's own default, which would give a2. Only broken
    // texts log an error; a missing member does not.
    std::vector<Row> rows = {
        {"the hint's own key", [] { return AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Hint); }, "a1", {"remote ad config"}, false},
        {"the skip key keeps its default", [] { return AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkipReward); },
         "f2,u,f1,a1,a2", {"local ad config"}, false},
        {"a text that is not JSON", [] { return AdsRemoteConfig::GetInterstitialOrder(); }, "a1,a2,f1,f2,u", {"local ad config"}, true},
        {"a member that is no string", [] { return AdsRemoteConfig::GetBannerOrder(); }, "a1,a2,f1,f2,u",
         {"remote ad config", "local ad config"}, true},
        {"neither the country nor default", [] { return AdsRemoteConfig::GetRewardedVideoOrder(static_cast<AdPlacement>(9)); },
         "a1,a2,f1,f2,u", {"remote ad config", "local ad config"}, false},
    };
    for (auto& row : rows) {
        // App events pile up from set-up on, so only those added by this question are compared.
        size_t before = AppEvents().size();
        log.Clear();
        EXPECT_EQ(row.ask(), row.order) << row.what;
        EXPECT_EQ(std::vector<std::string>(AppEvents().begin() + static_cast<long>(before), AppEvents().end()), row.appEvents) << row.what;
        EXPECT_EQ(log.Contains("[ads]ad config of "), row.error) << row.what;
    }
}

TEST_F(AdsRemoteConfigTest, APresentEmptyMemberIsAnswered) {
    // The country is de, which the text lacks, so the empty default member applies. It is returned
    // as it stands instead of being replaced by default_config.
    StartWith({{"ad_banner", {{"default", ""}}}});
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "");
    EXPECT_TRUE(log.Contains("[ads]got remote config"));
}

TEST_F(AdsRemoteConfigTest, EveryFetchOutcomeIsWrittenToTheAdLog) {
    struct Row {
        const char* fetch;
        std::vector<const char*> lines;
    };
    // The last line of each row is the one waited for, so it must be the last to be written.
    for (Row row : {Row{"ok", {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}},
                    Row{"throttled", {"Fetch encountered an error.", "Fetch throttled until "}},
                    Row{"fail", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
                    Row{"cancel", {"Fetch canceled.", "Fetch failed for unknown reason"}},
                    Row{"pending", {"Fetch completed successfully!", "Latest Fetch call still pending."}}}) {
        Restart();
        // The fail and cancel rows end on the same line, so a line left from the row before could
        // end the wait too early.
        log.Clear();
        UseRemote({{"_simulate", {{"fetch", row.fetch}}}, {"ad_banner", {{"default", "a2"}}}});
        AdsRemoteConfig::Init();
        // The result is not checked here, because the loop below names the line that is missing.
        StepUntil([&] { return log.Contains(std::string("[ads]") + row.lines.back()); }, 2);
        for (const char* line : row.lines) EXPECT_TRUE(log.Contains(std::string("[ads]") + line)) << row.fetch << ": " << line;
        // Only a successful fetch brings a2 into use; after any other outcome the answer must
        // differ from it.
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder() == "a2", std::string(row.fetch) == "ok") << row.fetch;
    }
}

TEST_F(AdsRemoteConfigTest, TestModeSendsTheSourceAsADesignEventOnceTheWrapperHasStarted) {
    StartWith({{"ad_point", {{"default", "a1"}}}});
    struct Row {
        bool debug;
        bool inited;
        int events;
    };
    // Both switches are needed: each of the first two rows turns one of them off and expects no
    // event.
    for (Row row : {Row{false, true, 0}, Row{true, false, 0}, Row{true, true, 1}}) {
        Ads::DEBUG = row.debug;
        StatsWrapper::Inited = row.inited;
        // Events of earlier rows remain in the list, so each row compares the growth, not the
        // total.
        int remote = DesignEvents("ads:config:remote:Hint");
        int local = DesignEvents("ads:config:local:SkipReward");
        AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Hint);
        AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkipReward);
        EXPECT_EQ(DesignEvents("ads:config:remote:Hint") - remote, row.events);
        EXPECT_EQ(DesignEvents("ads:config:local:SkipReward") - local, row.events);
    }
}

} // namespace
} // namespace ads_test
