/*
 * Checks which entries a request walks, and in what sequence, by reading the order that the
 * orchestrator logs when an ad is asked for. Orders come from strings supplied by built-in
 * settings or remote configuration, and are then narrowed by the disabled networks and the bidding
 * rule. Entries are logged as network and zero-based unit, so "a2" appears as NetA_1. Most
 * requests pass an empty callback, as the log line alone is of interest; the tests about empty
 * orders record the answer too.
 */
#include "engine/services/AdPresenter.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

const std::vector<Advertiser> kAllNetworks = {Advertiser::NetA, Advertiser::NetF, Advertiser::NetU};

class AdsOrderTest : public AdsWorld {
protected:
    // A fresh run whose remote configuration answers `remote` (key -> configuration object).
    Ads* RunWithRemote(const nlohmann::json& remote) {
        Restart();
        StartAnalytics();
        UseRemote(remote);
        Ads* ads = MakeAds();
        // The remote orders have to be in before a request is made. Clearing the log afterwards
        // leaves only lines that belong to the test's own requests.
        WaitForRemoteOrders();
        log.Clear();
        return ads;
    }
    std::string InterstitialOrder(Ads& ads) {
        ads.ShowInterstitial({});
        return LastAdLine("ShowInterstitial: ").value_or("<none>");
    }
};

TEST_F(AdsOrderTest, OrderStringsAreReadTokenByToken) {
    Ads::adDisabled = {};
    // Bidding would reduce the first network's entries to a single one and hide how the tokens
    // were read.
    Ads::InterBidding = false;
    struct Row {
        const char* order;
        const char* entries;
    };
    // The first character picks the network in either case, and the number counts from one: "F2"
    // is NetF_1. A missing, unreadable or too large number, or one below 1, gives unit 0. A token
    // that starts with a space, a digit or an unknown letter is dropped, as is an empty one, so "
    // a1,a2" leaves NetA_1. Only commas separate, so "a1;a2" is one token. Repeats are kept.
    for (Row row : {
             Row{"a1,a2,f1,f2,u", "NetA_0,NetA_1,NetF_0,NetF_1,NetU_0"},
             Row{"A1,F2,U3", "NetA_0,NetF_1,NetU_2"},
             Row{"u7", "NetU_6"},
             Row{" a1,a2", "NetA_1"},
             Row{"x1,a2,,1,", "NetA_1"},
             Row{"a,a0,ax,a-3,a1.5", "NetA_0,NetA_0,NetA_0,NetA_0,NetA_0"},
             Row{"a 2 ,a+3,a\t4", "NetA_1,NetA_2,NetA_3"},
             Row{"a1;a2", "NetA_0"},
             Row{"a99999999999,a2147483647,a-2147483648", "NetA_0,NetA_2147483646,NetA_0"},
             Row{"a2,a2,f1", "NetA_1,NetA_1,NetF_0"},
         }) {
        Ads* ads = RunWithRemote({{"ad_inter", {{"default", row.order}}}});
        EXPECT_EQ(InterstitialOrder(*ads), row.entries) << '"' << row.order << '"';
    }
}

TEST_F(AdsOrderTest, TokensOfNetworksWithoutAnAdapterYieldNothing) {
    Ads::InterBidding = false;
    // Only NetA has an adapter here. Its tokens a2 and a1 keep their sequence, and the others
    // leave no gap.
    Ads* ads = RunWithRemote({{"ad_inter", {{"default", "f1,u,a2,f2,u3,a1"}}}});
    EXPECT_EQ(InterstitialOrder(*ads), "NetA_1,NetA_0");
}

TEST_F(AdsOrderTest, BiddingKeepsOneFirstNetworkEntryWithUnitZero) {
    struct Row {
        const char* what;
        std::vector<Advertiser> disabled;
        const char* order;
        const char* entries;
    };
    // The first NetA token marks the place and its unit becomes 0; later ones are dropped. In the
    // second row a2 turns into NetA_0 between NetF and NetU, and a1 and a3 vanish.
    for (Row row : {Row{"only the first network live", {Advertiser::NetF, Advertiser::NetU}, "a2,a1,f1,f2,u", "NetA_0"},
                    Row{"other networks keep their place", {}, "f2,a2,u,a1,a3", "NetF_1,NetA_0,NetU_0"}}) {
        Ads::adDisabled = row.disabled;
        Ads* ads = RunWithRemote({{"ad_inter", {{"default", row.order}}}});
        EXPECT_EQ(InterstitialOrder(*ads), row.entries) << row.what;
    }
}

TEST_F(AdsOrderTest, AnUnchangedStringKeepsTheOrderAndTheUnitsZeroedAtShowTime) {
    Ads::adDisabled = {};
    // The country selects the built-in order strings, so it is set before Ads is built.
    eng::PhoneBridge::SetCountryOption("TR");
    Ads* ads = MakeAds();
    ads->ShowRewardedVideo({}, AdPlacement::SkipReward);
    // The order is logged before the walk sets NetF units to 0, so this first line still shows 1,
    // 0 and 2. The second request shows the zeros because an unchanged string does not rebuild the
    // entries.
    EXPECT_EQ(LastAdLine("ShowRewardedVideo<SkipReward>: "), "NetF_1,NetU_0,NetF_0,NetA_0,NetF_2");
    ads->ShowRewardedVideo({}, AdPlacement::SkipReward);
    EXPECT_EQ(LastAdLine("ShowRewardedVideo<SkipReward>: "), "NetF_0,NetU_0,NetF_0,NetA_0,NetF_0")
        << "the second rebuild found the same string and kept the entries";

    ads->ShowInterstitial({});
    EXPECT_EQ(LastAdLine("ShowInterstitial: "), "NetF_1,NetF_0,NetU_0,NetA_0") << "Turkey's, with bidding";
    ads->ShowInterstitial({});
    EXPECT_EQ(LastAdLine("ShowInterstitial: "), "NetF_0,NetF_0,NetU_0,NetA_0");
}

TEST_F(AdsOrderTest, TheBannerOrderDropsBannerDisabledNetworks) {
    struct Row {
        std::vector<Advertiser> adDisabled;
        const char* entries;
    };
    // NetF is missing even from the row with nothing disabled, because the separate banner list
    // names it by default.
    for (Row row : {Row{{Advertiser::NetF, Advertiser::NetU}, "NetA_0,NetA_1"}, Row{{}, "NetA_0,NetA_1,NetU_0"}}) {
        Restart();
        Ads::adDisabled = row.adDisabled;
        Ads* ads = MakeAds();
        ads->ShowBanner({});
        EXPECT_EQ(LastAdLine("ShowBanner: "), row.entries);
        EXPECT_TRUE(Ads::CanShowBanner);
    }
}

TEST_F(AdsOrderTest, AnUnusableStringKeepsThePreviousOrder) {
    for (const char* blank : {"", "  "}) {
        Ads* ads = RunWithRemote({{"ad_banner", {{"default", blank}}}});
        ads->ShowBanner({});
        // The blank string did arrive and was looked at, which shows that the old order survives
        // by rule and not because the configuration was missed.
        EXPECT_EQ(LastAdLine("SortBanner: "), blank);
        EXPECT_EQ(LastAdLine("ShowBanner: "), "NetA_0,NetA_1") << "the order built at start-up stays";
    }
}

TEST_F(AdsOrderTest, AnEmptyOrderAnswersNothingServedTwoFramesLaterWithoutAskingAnyAdapter) {
    // NetA is the only live network in this run, so barring it from banners leaves an empty order.
    Ads::bannerDisabled = {Advertiser::NetA};
    Ads* ads = MakeAds();
    std::vector<Outcome> heard;
    int64_t asked = eng::Time::frameCount();
    ads->ShowBanner(Record(heard));
    EXPECT_EQ(LastAdLine("ShowBanner: "), "");
    Frames(5);
    ASSERT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(heard[0].frame - asked, 2);
    // No banner request was counted, so the answer came from the walk itself and not from an
    // adapter.
    EXPECT_EQ(DesignEvents("banner:request"), 0);
}

TEST_F(AdsOrderTest, ARewardedRequestWithoutAnyRewardedOrderStillGetsItsAnswer) {
    // Without placements no rewarded order is built, so there is not even a first order to fall
    // back on. The callback still has to come, or the requester would wait forever.
    Ads::rewardedVideoPlacements = {};
    Ads* ads = MakeAds();
    std::vector<Outcome> heard;
    ads->ShowRewardedVideo(Record(heard), AdPlacement::Hint);
    Frames(5);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::Hint));
}

TEST_F(AdsOrderTest, APlacementWithoutAnOrderOfItsOwnUsesTheFirstOrder) {
    Ads::adDisabled = {};
    Ads::rewardedVideoPlacements = {AdPlacement::Hint};
    // Lower case selects the same orders as "TR" does.
    eng::PhoneBridge::SetCountryOption("tr");
    Ads* ads = MakeAds();
    ads->ShowRewardedVideo({}, AdPlacement::SkipReward);
    // The hint placement's order is the only one built, so the request for the other placement
    // walks that one.
    EXPECT_EQ(LastAdLine("ShowRewardedVideo<SkipReward>: "), "NetF_1,NetU_0,NetF_0,NetA_0,NetF_2");
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::SkipReward)) << "readiness asks the placement's own order only";
}

} // namespace
} // namespace ads_test
