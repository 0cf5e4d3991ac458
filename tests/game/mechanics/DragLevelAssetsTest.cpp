#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// The drag, type and swipe levels' prefabs played in the test world by their wrong-try and
// solution scripts, with the moves of the QA runner (coordinates in world units).
class DragLevelAssetsTest : public tap_test::TapWorld {
protected:
    Level* Load(const std::string& name) {
        auto prefab = eng::Resources::LoadPrefab("levels/" + name);
        if (!prefab) return nullptr;
        eng::GameObject* root = eng::Instantiate(*prefab);
        host->level = root;
        Frames(1);
        auto* level = root->GetComponent<Level>();
        if (level) level->onWrong.AddListener([this] { ++wrongs; });
        return level;
    }

    void Play(const std::string& file) {
        std::ifstream in(eng::Resources::Resolve("levels/solutions/" + file, {".txt"}));
        ASSERT_TRUE(in) << file;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string verb;
            if (!(words >> verb) || verb[0] == '#') continue;
            SCOPED_TRACE(file + ": " + line);
            float x = 0, y = 0, s = 0.5f;
            std::string arg;
            if (verb == "wait") {
                words >> s;
                Seconds(s);
            } else if (verb == "tap") {
                words >> x >> y;
                Tap({x, y});
            } else if (verb == "press") {
                words >> x >> y;
                Press({x, y});
            } else if (verb == "move") {
                s = 0;
                words >> x >> y >> s;
                Move({x, y}, s);
            } else if (verb == "release") {
                Release();
            } else if (verb == "tap-object") {
                words >> arg;
                Tap(Centre(arg));
            } else if (verb == "drag-object") {
                words >> arg >> x >> y >> s;
                Press(Centre(arg));
                Move({x, y}, s);
                Release();
            } else if (verb == "tap-ui") {
                words >> arg;
                TapScreen(UiCentre(arg));
            } else if (verb == "key") {
                words >> arg;
                auto key = eng::ParseKey(arg);
                ASSERT_TRUE(key) << arg;
                PressKey(*key);
            } else if (verb == "type") {
                eng::Input::InjectText(line.substr(line.find("type") + 5));
                Frames(1);
                PressKey(eng::Key::Return);
            } else {
                ADD_FAILURE() << "this test does not play '" << verb << "'";
            }
        }
    }

    Vector2 Centre(const std::string& path) {
        eng::Transform* t = host->level->transform()->Find(path);
        if (!t) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        return t->position().xy();
    }

    Vector2 UiCentre(const std::string& path) {
        for (auto* rect : host->level->GetComponentsInChildren<eng::RectTransform>())
            if (rect->Path().ends_with("/" + path)) return rect->screenRect().center();
        ADD_FAILURE() << "no interface element " << path;
        return {};
    }

    int wrongs = 0;
};

TEST_F(DragLevelAssetsTest, TheWrongTryEarnsItsMarksWithoutAWinAndTheSolutionThenWins) {
    struct Row {
        const char* name;
        int wrongMarks;
    };
    // A wrong word and a wrong drop of a piece earn nothing; every other wrong try a mark.
    const Row rows[] = {
        {"L004_ThirstyBird", 2}, {"L005_WriteNum", 1}, {"L008_CountSquares", 1}, {"L012_Piano", 1},
        {"L015_Apples", 1},      {"L019_Heart", 1},    {"L021_Panda", 1},        {"L026_Puzzle", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        host->successes = 0;
        wrongs = 0;
        Level* level = Load(r.name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), r.name);
        ASSERT_TRUE(level->TitleText) << "no question text";
        EXPECT_FALSE(level->TitleText->text().empty());

        Play(std::string(r.name) + ".wrong");
        Seconds(2);
        EXPECT_EQ(wrongs, r.wrongMarks);
        EXPECT_EQ(host->successes, 0);

        Play(r.name);
        Seconds(3);
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(wrongs, r.wrongMarks) << "the solution makes no wrong move";
        eng::Destroy(host->level.Get());
        Frames(1);
    }
}

} // namespace
