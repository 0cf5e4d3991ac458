/*
 * Writes small JSON files, loads them into the static ad id table and reads ids back by network,
 * kind, placement and platform. A lookup that finds nothing gives an empty result, and the log
 * tells a faulty entry from one that is simply not there. The table outlives a test, so the
 * fixture resets it and removes its file afterwards.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AdIds.h"

namespace eng::test {
namespace {

class AdIdsTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    AdIdsTest() {
        Log::SetStderr(false);
        m_path = std::filesystem::temp_directory_path() / ("bt-ads-" + std::to_string(::getpid()) + ".json");
    }
    ~AdIdsTest() override {
        AdIds::Reset();
        std::filesystem::remove(m_path);
    }
    void Use(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(m_path) << json;
        ASSERT_TRUE(AdIds::Load(m_path.string()));
    }
    std::filesystem::path m_path;
};

TEST_F(AdIdsTest, IdsAreLookedUpPerPlatformKindAndRewardedPlacement) {
    Use(R"({"first": {"short_name": "fa",
        "android": {"app_id": "A", "banner": ["b1", "b2"], "rewarded": {"Hint": ["h1"]}},
        "other": {"app_id": "O", "banner": []},
        "test": {"android": {"banner": "tb"}}},
        "video": {"android": {"game_id": "123"}}})");
    EXPECT_EQ(AdIds::AppId(AdNetwork::First), "A");
    EXPECT_EQ(AdIds::AppId(AdNetwork::First, AdIds::Platform::Other), "O");
    // This network keeps its app id under "game_id", while the first one uses "app_id".
    EXPECT_EQ(AdIds::AppId(AdNetwork::Video), "123");
    EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Banner), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_TRUE(AdIds::Units(AdNetwork::First, AdKind::Banner, {}, AdIds::Platform::Other).empty());
    EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Rewarded, "Hint"), (std::vector<std::string>{"h1"}));
    EXPECT_EQ(AdIds::TestUnit(AdNetwork::First, AdKind::Banner), "tb");
    EXPECT_EQ(AdIds::ShortName(AdNetwork::First), "fa");
}

TEST_F(AdIdsTest, MissingOrMistypedEntriesReadAsNoUnitsAndSayWhere) {
    Use(R"({"first": {"android": {"interstitial": "not-a-list", "banner": ["ok", 5], "rewarded": {}}}})");
    LogCapture log;
    EXPECT_TRUE(AdIds::Units(AdNetwork::First, AdKind::Interstitial).empty());
    EXPECT_EQ(AdIds::Units(AdNetwork::First, AdKind::Banner), (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(AdIds::Units(AdNetwork::Audience, AdKind::Banner).empty());
    EXPECT_TRUE(AdIds::AppId(AdNetwork::First).empty());
    // Four lines for four lookups with one problem each: the string in place of a list, the number
    // 5 among the banners, the absent network and the absent app id.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("audience is missing"));
    EXPECT_TRUE(log.Contains("first.android.app_id is missing"));

    log.Clear();
    // The "rewarded" object exists but has no such placement, which gives no units and no log
    // line.
    EXPECT_TRUE(AdIds::Units(AdNetwork::First, AdKind::Rewarded, "SkipReward").empty());
    EXPECT_TRUE(log.Lines().empty()) << "a placement the network does not serve is no error";
}

TEST_F(AdIdsTest, AnUnreadableFileKeepsTheIdsInUse) {
    Use(R"({"video": {"android": {"game_id": "1"}}})");
    // A lone brace is not valid JSON, so the second load fails after the first has already filled
    // the table.
    std::ofstream(m_path) << "{";
    LogCapture log;
    EXPECT_FALSE(AdIds::Load(m_path.string()));
    EXPECT_EQ(AdIds::AppId(AdNetwork::Video), "1");
}

} // namespace
} // namespace eng::test
