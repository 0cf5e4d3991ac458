/*
 * Plays the whole game for a set number of seconds and counts banner events in two records of the
 * same run: the analytics file and the console output. Each test first stops a run just short of
 * the first request, then plays a longer one to see what follows, with the default ad networks or
 * with a simulation that has no ads to give.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

// Runs of the whole game from a fresh install that read the banner's road from analytics.jsonl
// and, with the ad log switched on in a copy of the assets, from the ad log lines.
class AdBannerTest : public ::testing::Test {
protected:
    // Process id and test name keep tests that run at the same time out of each other's folders.
    AdBannerTest()
        : dir(fs::temp_directory_path() / ("bt-ad-banner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeAssetsWithAdLog();
    }
    ~AdBannerTest() override { fs::remove_all(dir); }

    // The game's assets with "log" on in the ad settings: everything else links to the originals.
    void MakeAssetsWithAdLog() {
        // Only ads.json is written anew, so config has to be a real folder with its files linked
        // one by one; a link to the whole folder would lead the write into the original assets.
        fs::path assets = BT_ASSETS_DIR, copy = dir / "assets";
        fs::create_directories(copy / "config");
        for (auto& entry : fs::directory_iterator(assets))
            if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
        for (auto& entry : fs::directory_iterator(assets / "config"))
            if (entry.path().filename() != "ads.json") fs::create_symlink(entry.path(), copy / "config" / entry.path().filename());
        std::string ads = ReadAsset("config/ads.json");
        // ASSERT_NE returns from the function it stands in, which a constructor does not allow;
        // hence this separate void method.
        size_t at = ads.find("\"log\": false");
        ASSERT_NE(at, std::string::npos) << "the shipped ad settings keep the ad log off";
        // 12 is the length of the text searched for, quotes and space included.
        ads.replace(at, 12, "\"log\": true");
        std::ofstream(copy / "config" / "ads.json") << ads;
    }

    struct Run {
        RunResult result;
        std::string analytics;
    };
    // Each call gets a data folder of its own, so nothing saved by an earlier run carries over.
    // The analytics are read after the game has ended; a missing file reads as empty text and
    // counts as zero events.
    Run Play(float seconds, const std::string& adSim = "") {
        static int runs = 0;
        fs::path data = dir / ("data" + std::to_string(++runs));
        std::string args = "--headless --seed 1 --data-dir " + data.string() + " --seconds " + std::to_string(seconds);
        if (!adSim.empty()) args += " --ad-sim " + adSim;
        Run run{RunGame(args, "BT_ASSETS=" + (dir / "assets").string()), ""};
        std::ifstream in(data / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        run.analytics = text.str();
        return run;
    }

    // The search moves on by one character after a match, so overlapping matches count too. The
    // part must not be empty.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    static constexpr const char* BannerRequest = "\"event_id\":\"banner:request\"";
    // Left open after the colon, so it matches whatever follows in the event id.
    static constexpr const char* BannerShow = "\"event_id\":\"show:banner:";
    static constexpr const char* Walk = "[ads]ShowBanner: ";

    fs::path dir;
};

TEST_F(AdBannerTest, WithFillingNetworksTheBannerIsAskedForAboutThreeSecondsAfterStartAndShownOnce) {
    // Ends 0.2 s before the banner is due at about 3 s, so neither a request nor a walk may appear
    // yet.
    Run early = Play(2.8f);
    ASSERT_EQ(early.result.status, 0) << early.result.output;
    EXPECT_EQ(Count(early.analytics, BannerRequest), 0);
    EXPECT_EQ(Count(early.result.output, Walk), 0);

    Run later = Play(8);
    ASSERT_EQ(later.result.status, 0) << later.result.output;
    EXPECT_EQ(Count(later.result.output, Walk), 1) << "a shown banner is not asked for again";
    EXPECT_EQ(Count(later.analytics, BannerRequest), 1);
    EXPECT_EQ(Count(later.analytics, BannerShow), 1);
    EXPECT_EQ(Count(later.analytics, "\"event_id\":\"banner:show:"), 1);
}

TEST_F(AdBannerTest, WithoutFillTheBannerIsAskedForAgainEverySecond) {
    std::string noFill = std::string(BT_ASSETS_DIR) + "/../tests/content/ad_sim_nofill.json";
    Run early = Play(2.8f, noFill);
    ASSERT_EQ(early.result.status, 0) << early.result.output;
    EXPECT_EQ(Count(early.result.output, Walk), 0);

    Run run = Play(10, noFill);
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    // Walks at about 3, 4, ..., 9 s: each a second after the last one failed, plus a few frames.
    int walks = Count(run.result.output, Walk);
    // Seven walks fit from 3 to 9 s; the added frames can push the last one past the end of the
    // run, so six pass as well.
    EXPECT_GE(walks, 6);
    EXPECT_LE(walks, 7);
    // One walk may ask more than once, so the walks are only a lower bound.
    EXPECT_GE(Count(run.analytics, BannerRequest), walks) << "every walk asks the network";
    EXPECT_EQ(Count(run.analytics, BannerShow), 0);
}

} // namespace
} // namespace content_test
