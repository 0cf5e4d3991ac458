#include <sstream>

#include "tests/content/RunGame.h"

// What the player sees fits the screen at the window sizes players have, in every language:
// every authored level's interactive content inside the play area and its title inside the
// title band, and the popups' buttons and texts inside their panels, above the banner band.
// One game run per size and language visits every authored level ("expect layout" names the
// element and its rectangle when something is out of place); a new level is checked with no
// change here.
namespace content_test {
namespace {

struct Screen {
    const char* size;
    const char* language;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.size << " " << s.language; }

class LayoutTest : public LevelRun, public ::testing::WithParamInterface<Screen> {};

std::string VisitEverything() {
    std::ostringstream s;
    s << "wait 4\n";
    for (const AuthoredLevel& level : AuthoredLevels()) s << "play " << level.level << "\nwait 0.6\nexpect layout\n";
    // The popups, over the first authored level.
    s << "play 1\nwait 0.6\n"
         "tap-ui GameScreen/BtnHint\nwait 0.8\nexpect layout\ntap-ui HintScreen/BtnClose\nwait 0.5\n"
         "tap-ui GameScreen/BtnSetting\nwait 0.8\nexpect layout\ntap-ui SettingScreen/BtnClose\nwait 0.5\n"
         "tap-ui GameScreen/BtnSkin\nwait 0.8\nexpect layout\ntap-ui ShopScreen/BtnClose\nwait 0.5\n"
         "solve\nwait 4.5\nexpect screen SuccScreen\nexpect layout\n"
         "tap-ui SuccScreen/BtnNext\nwait 3\ntap-ui GameScreen/BtnBack\nwait 0.8\nexpect screen MainScreen\nexpect layout\n";
    return s.str();
}

TEST_P(LayoutTest, LevelsAndPopupsFitTheScreen) {
    std::string file = (dir / "script.txt").string();
    std::ofstream(file) << VisitEverything();
    RunResult r = RunGame("--headless --data-dir " + (dir / "data").string() + " --window " + GetParam().size + " --language " +
                          GetParam().language + " --script " + file);
    std::string problems;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("expect failed", 0) == 0 || line.rfind("  found:", 0) == 0 || line.rfind("    ", 0) == 0) problems += line + "\n";
    EXPECT_EQ(r.status, 0) << GetParam().size << " in " << GetParam().language << ":\n" << problems;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(Screen{"720x1280", "English"}, Screen{"720x1280", "Chinese"}, Screen{"720x1280", "Russian"},
                                           Screen{"720x1560", "English"}, Screen{"720x1560", "Chinese"}, Screen{"720x1560", "Russian"},
                                           Screen{"1080x1080", "English"}, Screen{"1080x1080", "Chinese"},
                                           Screen{"1080x1080", "Russian"}, Screen{"600x1380", "English"}, Screen{"600x1380", "Chinese"},
                                           Screen{"600x1380", "Russian"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = std::string(info.param.language) + "_" + info.param.size;
                             for (char& c : name)
                                 if (c == 'x') c = '_';
                             return name;
                         });

} // namespace
} // namespace content_test
