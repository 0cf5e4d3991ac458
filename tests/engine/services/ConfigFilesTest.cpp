/*
 * Checks the ad settings that ship in the assets folder, not settings written by a test. The
 * fixture first points Resources at that folder and then resets AdSim and AdIds, so the lookups in
 * the tests are answered from the shipped files. Root and both resets are process-wide, so the
 * destructor resets again and puts the old root back for the tests that follow.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/AdIds.h"
#include "engine/services/AdSim.h"

namespace eng::test {
namespace {

// The game's own assets/config/ad_sim.json and ads.json.
class ConfigFilesTest : public ::testing::Test {
protected:
    ConfigFilesTest() {
        Log::SetStderr(false);
        const char* env = std::getenv("BT_ASSETS");
        // A non-empty BT_ASSETS wins. Otherwise the folder is found from this source file's own
        // path: three levels up from tests/engine/services is the folder that holds tests, and
        // assets lies beside it.
        std::string root = env && *env ? env : (std::filesystem::path(__FILE__).parent_path() / "../../../assets").lexically_normal().string();
        m_oldRoot = Resources::Root();
        Resources::SetRoot(root);
        AdSim::Reset();
        AdIds::Reset();
    }
    ~ConfigFilesTest() override {
        AdSim::Reset();
        AdIds::Reset();
        Resources::SetRoot(m_oldRoot);
    }
    std::string m_oldRoot;
};

TEST_F(ConfigFilesTest, TheDefaultSimulationFillsEverythingAfterHalfASecondAndWatchesItToTheEnd) {
    // Capturing starts before the first lookup, so a complaint logged while the settings are read
    // fails the emptiness check below.
    LogCapture log;
    for (AdNetwork n : {AdNetwork::First, AdNetwork::Audience, AdNetwork::Video})
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            AdSimBehaviour b = AdSim::For(n, k);
            EXPECT_FLOAT_EQ(b.fill, 1) << KeyOf(n) << " " << KeyOf(k);
            EXPECT_FLOAT_EQ(b.delay, 0.5f);
            EXPECT_EQ(b.viewer, AdViewer::Watch);
        }
    EXPECT_NE(AdSim::Source(), "built-in") << "assets/config/ad_sim.json was not found";
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    for (const char* placement : {"banner", "video", "skip", "point"}) EXPECT_TRUE(AdSim::VideoPlacementKind(placement)) << placement;
    EXPECT_FALSE(AdSim::For(AdNetwork::First, AdKind::Rewarded).servedBy.empty());
}

TEST_F(ConfigFilesTest, EveryIdTheAdaptersReadIsSet) {
    LogCapture log;
    for (AdIds::Platform p : {AdIds::Platform::Android, AdIds::Platform::Other}) {
        EXPECT_FALSE(AdIds::AppId(AdNetwork::First, p).empty());
        EXPECT_FALSE(AdIds::AppId(AdNetwork::Video, p).empty());
        // Exactly one id is wanted, so a duplicate fails as well as a missing one. Rewarded units
        // are looked up by placement, the other kinds without one.
        EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Banner, {}, p).size(), 1u);
        EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Interstitial, {}, p).size(), 1u);
        for (const char* placement : {"SkipReward", "Hint"})
            EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Rewarded, placement, p).size(), 1u) << placement;
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
            EXPECT_FALSE(AdIds::TestUnit(AdNetwork::First, k, p).empty());
    }
    // The audience network has a banner and an interstitial on Android only, and no rewarded units.
    EXPECT_EQ(AdIds::Units(AdNetwork::Audience, AdKind::Banner).size(), 1u);
    EXPECT_EQ(AdIds::Units(AdNetwork::Audience, AdKind::Interstitial).size(), 1u);
    EXPECT_TRUE(AdIds::Units(AdNetwork::Audience, AdKind::Banner, {}, AdIds::Platform::Other).empty());
    for (AdNetwork n : {AdNetwork::First, AdNetwork::Audience, AdNetwork::Video}) EXPECT_FALSE(AdIds::ShortName(n).empty());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

} // namespace
} // namespace eng::test
