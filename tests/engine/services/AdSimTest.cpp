/*
 * Feeds settings to the static ad simulation and checks which behaviour each network and kind ends
 * up with. Values are looked for at the kind, then the network, then the default block, then the
 * built-in values. Bad values are logged with their path and skipped, while text that cannot be
 * parsed leaves the earlier settings in force. The settings are shared by the whole process, so
 * the fixture resets them after each test.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/AdSim.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

class AdSimTest : public ::testing::Test {
protected:
    AdSimTest() { Log::SetStderr(false); }
    ~AdSimTest() override { AdSim::Reset(); }
};

TEST_F(AdSimTest, TheNarrowestSettingWinsFromDefaultOverNetworkToKind) {
    ASSERT_TRUE(AdSim::LoadText(R"({
        "default": {"fill": 0.9, "delay": 0.4, "viewer": "close"},
        "networks": {"first": {"fill": 0.5, "rewarded": {"fill": 0.25, "viewer": "tap", "duration": 7}}}})", "test"));
    struct Row {
        AdNetwork network;
        AdKind kind;
        float fill;
        AdViewer viewer;
        float duration;
    };
    // The first row takes all its values but the delay from the kind. The second takes fill 0.5
    // from the network and the viewer from the default block. The third has only the default
    // block. No block sets a duration for the last two, so they get the built-in 3.
    for (Row r : {Row{AdNetwork::First, AdKind::Rewarded, 0.25f, AdViewer::Tap, 7},
                  Row{AdNetwork::First, AdKind::Banner, 0.5f, AdViewer::Close, 3},
                  Row{AdNetwork::Audience, AdKind::Rewarded, 0.9f, AdViewer::Close, 3}}) {
        AdSimBehaviour b = AdSim::For(r.network, r.kind);
        EXPECT_FLOAT_EQ(b.fill, r.fill);
        EXPECT_EQ(b.viewer, r.viewer);
        EXPECT_FLOAT_EQ(b.duration, r.duration);
        EXPECT_FLOAT_EQ(b.delay, 0.4f);
    }
}

TEST_F(AdSimTest, UnusableValuesAreLoggedWithTheirPathAndFallBack) {
    LogCapture log;
    // Loading still succeeds, because each bad value is dropped by itself. The unknown key "fil"
    // is reported and has no effect on the fill.
    ASSERT_TRUE(AdSim::LoadText(R"({"networks": {"first": {"banner": {"fill": 1.5, "viewer": "stare", "delay": "soon", "fil": 1}}}})", "test"));
    AdSimBehaviour b = AdSim::For(AdNetwork::First, AdKind::Banner);
    EXPECT_FLOAT_EQ(b.fill, 1);
    EXPECT_EQ(b.viewer, AdViewer::Watch);
    EXPECT_FLOAT_EQ(b.delay, 0.5f);
    EXPECT_TRUE(log.Contains("networks.first.banner.fill is 1.5, outside 0..1"));
    EXPECT_TRUE(log.Contains("networks.first.banner.viewer"));
    EXPECT_TRUE(log.Contains("networks.first.banner.delay must be a number"));
    EXPECT_TRUE(log.Contains("networks.first.banner.fil is not a setting"));
}

TEST_F(AdSimTest, AFileThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(AdSim::LoadText(R"({"default": {"fill": 0.3}})", "first"));
    LogCapture log;
    EXPECT_FALSE(AdSim::LoadText("{\"default\": ", "broken"));
    EXPECT_FALSE(AdSim::Load("/nonexistent/ad_sim.json"));
    // Nothing is set for this network or kind, so 0.3 can only come from the default block of the
    // first text.
    EXPECT_FLOAT_EQ(AdSim::For(AdNetwork::Video, AdKind::Interstitial).fill, 0.3f);
    EXPECT_EQ(AdSim::Source(), "first");
    EXPECT_TRUE(log.Contains("broken cannot be read"));
    EXPECT_TRUE(log.Contains("cannot open /nonexistent/ad_sim.json"));
}

TEST_F(AdSimTest, AServedAdNamesTheFirstReadyAdapterUnlessTheKindSaysOtherwise) {
    ASSERT_TRUE(AdSim::LoadText(R"({"networks": {"first": {
        "adapters": [{"class": "Sleepy", "ready": false}, {"class": "Awake"}, {"class": "Other"}],
        "interstitial": {"served_by": "Other"}}}})", "test"));
    // "Sleepy" is passed over as not ready. "Awake" has no ready entry and counts as ready, so it
    // comes before "Other".
    EXPECT_EQ(AdSim::For(AdNetwork::First, AdKind::Banner).servedBy, "Awake");
    EXPECT_EQ(AdSim::For(AdNetwork::First, AdKind::Interstitial).servedBy, "Other");
    // The list holds adapters that are not ready as well.
    EXPECT_EQ(AdSim::Adapters(AdNetwork::First).size(), 3u);
}

TEST_F(AdSimTest, LoadReadsAFileWithComments) {
    auto path = std::filesystem::temp_directory_path() / ("bt-ad-sim-" + std::to_string(::getpid()) + ".json");
    // Standard JSON has no comments, so the leading line checks that the reader allows them.
    std::ofstream(path) << "// slow network\n{\"networks\": {\"video\": {\"delay\": 2, \"placements\": {\"v\": \"rewarded\"}}}}\n";
    EXPECT_TRUE(AdSim::Load(path.string()));
    // The file can go before the checks, as the settings are held in memory once loaded.
    std::filesystem::remove(path);
    EXPECT_FLOAT_EQ(AdSim::For(AdNetwork::Video, AdKind::Rewarded).delay, 2);
    EXPECT_EQ(AdSim::VideoPlacementKind("v"), AdKind::Rewarded);
    // A placement that is not listed gives no kind at all, not a default one.
    EXPECT_EQ(AdSim::VideoPlacementKind("w"), std::nullopt);
}

} // namespace
} // namespace eng::test
