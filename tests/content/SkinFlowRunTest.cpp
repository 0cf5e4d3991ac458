/*
 * Plays the coin and vehicle flow through the whole game in four runs that share one data folder,
 * so coins and the purchase carry over from run to run. PlayGame returns once its process has
 * ended, and StoredText then reads the settings database directly to confirm what was saved. The
 * order of the runs matters, since each builds on the coins or the vehicle the one before it left.
 */
#include <sqlite3.h>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

class SkinFlowRunTest : public LevelRun {
protected:
    RunResult PlayGame(const std::string& script, const std::string& extra = "") {
        std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        return RunGame("--headless --seed 7 --data-dir " + (dir / "data").string() + " --script " + file + " " + extra);
    }

    // Returns an empty string alike for a database that does not open, a missing key, a NULL value
    // and an empty text, so callers cannot tell these apart.
    std::string StoredText(const std::string& key) {
        std::string out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "data" / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            // When the prepare fails, st is still null, and finalizing null does nothing.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    static std::string WinAndGoOn() { return "solve\nwait 6\nexpect screen SuccScreen\ntap-ui SuccScreen/BtnNext\nwait 2\n"; }
};

// Five first passes earn 50 coins and the skin offer, which is declined; the shop cannot
// sell yet. Three more passes, then levels 10 and 12, bring the coins to 100, and the shop
// sells a random vehicle.
TEST_F(SkinFlowRunTest, FiveWinsBringTheOfferAndTenWinsBuyAVehicle) {
    std::string first = "wait 3\n";
    for (int i = 0; i < 4; ++i) first += WinAndGoOn();
    // The fifth win is written out because the offer interrupts it: the coins go from 40 to 50,
    // and the level stays 5 until the offer is declined, then becomes 6.
    first +=
        "solve\nwait 4.5\ntap-ui SuccScreen/BtnNext\nwait 2\n"
        "expect screen SkinReward\nexpect level 5\n"
        "wait 2.2\ntap-ui SkinReward/BtnCancel\nwait 1\n"
        "expect level 6\nexpect setting SkinRewardToPlayed -1\nexpect setting Coins 50\n"
        "tap-ui GameScreen/BtnSkin\nwait 1\n"
        "tap-ui ShopScreen/BtnBuy1\nwait 5\n"
        "expect setting Coins 50\n"
        "tap-ui ShopScreen/BtnClose\nwait 0.5\n";
    for (int i = 0; i < 3; ++i) first += WinAndGoOn();
    first += "expect setting Coins 80\n";
    RunResult r1 = PlayGame(first);
    ASSERT_EQ(r1.status, 0) << r1.output.substr(r1.output.size() > 3000 ? r1.output.size() - 3000 : 0);
    EXPECT_EQ(StoredText("UnlockedSkin"), "") << "nothing bought with too few coins";

    // The first run left 80 coins, so this win makes 90 and the one on level 12 makes 100, which
    // the purchase then spends down to 0.
    RunResult r2 = PlayGame("wait 1\n" + WinAndGoOn() + "expect setting Coins 90\n", "--level 10");
    ASSERT_EQ(r2.status, 0) << r2.output;
    RunResult r3 = PlayGame("wait 1\nsolve\nwait 4.5\nexpect setting Coins 100\n"
                            "tap-ui SuccScreen/BtnNext\nwait 2\n"
                            "tap-ui GameScreen/BtnSkin\nwait 1\n"
                            "tap-ui ShopScreen/BtnBuy1\nwait 6\n"
                            "expect setting Coins 0\nexpect setting Page1BuyCount 1\n",
                            "--level 12");
    ASSERT_EQ(r3.status, 0) << r3.output;
    std::string unlocked = StoredText("UnlockedSkin");
    ASSERT_FALSE(unlocked.empty());
    // stoi throws on text with no leading number, so the empty case has to be ruled out first.
    int id = std::stoi(unlocked);
    EXPECT_GE(id, 2) << "a locked vehicle of page 1";
    EXPECT_LE(id, 9);
    RunResult r4 = PlayGame("wait 0.5\nexpect setting CurrentSkinId " + std::to_string(id) + "\n");
    EXPECT_EQ(r4.status, 0) << "the bought vehicle is the current one: " << r4.output;
}

} // namespace
} // namespace content_test
