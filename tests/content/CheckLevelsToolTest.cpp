#include "tests/content/RunGame.h"

// tools/check_levels.py, the check a level author runs: the shipped assets pass it, and a
// folder that lost its wrong try or names a picture that is not there fails it, by name.
namespace content_test {
namespace {

class CheckLevelsToolTest : public LevelRun {
protected:
    RunResult Check(const fs::path& assets) {
        std::string tool = (fs::path(BT_ASSETS_DIR).parent_path() / "tools" / "check_levels.py").string();
        RunResult r;
        FILE* p = popen(("python3 " + tool + " --assets " + assets.string() + " 2>&1").c_str(), "r");
        if (!p) return r;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
};

TEST_F(CheckLevelsToolTest, TheShippedLevelsPassAndABrokenFolderIsNamed) {
    RunResult shipped = Check(BT_ASSETS_DIR);
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_NE(shipped.output.find(" 0 errors"), std::string::npos) << shipped.output;

    fs::path copy = dir / "assets";
    fs::create_directories(copy / "levels");
    fs::copy(fs::path(BT_ASSETS_DIR) / "Table", copy / "Table", fs::copy_options::recursive);
    fs::copy(fs::path(BT_ASSETS_DIR) / "levels" / "L004_ThirstyBird", copy / "levels" / "L004_ThirstyBird", fs::copy_options::recursive);
    ASSERT_EQ(Check(copy).status, 0) << Check(copy).output;

    fs::remove(copy / "levels" / "L004_ThirstyBird" / "wrong.txt");
    fs::remove(copy / "levels" / "L004_ThirstyBird" / "bird.svg");
    RunResult broken = Check(copy);
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("row 4 (L004_ThirstyBird): no wrong.txt"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("names levels/L004_ThirstyBird/bird.svg"), std::string::npos) << broken.output;
}

} // namespace
} // namespace content_test
