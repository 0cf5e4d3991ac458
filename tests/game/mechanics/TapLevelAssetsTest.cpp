#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "game/core/Level.h"
#include "game/levels/Level_FindTarget.h"
#include "game/levels/Level_SelectOptionButton.h"
#include "game/mechanics/ClickEvent2d.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// The tap levels' prefabs played in the test world by their solution and wrong-try
// scripts, read with the moves the QA runner knows (coordinates in world units).
class TapLevelAssetsTest : public tap_test::TapWorld {
protected:
    Level* Load(const std::string& name) { return InstantiateLevel(name); }



    size_t Wrongs() { return MarksUnder(host->level.Get(), "WrongTip").size(); }
};

TEST_F(TapLevelAssetsTest, TheWrongTryShowsTheWrongMarkAndTheSolutionThenWins) {
    for (const char* name : {"L002_FindTarget", "L003_SelectOption", "L010_GuessBall"}) {
        SCOPED_TRACE(name);
        host->successes = 0;
        Level* level = Load(name);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->TitleText) << "no question text";
        EXPECT_FALSE(level->TitleText->text().empty());

        PlayScript(std::string(name) + ".wrong");
        EXPECT_EQ(Wrongs(), 1u);
        Seconds(2);
        EXPECT_EQ(host->successes, 0);
        EXPECT_EQ(Wrongs(), 0u);

        PlayScript(name);
        Seconds(1);
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(Wrongs(), 0u);
        eng::Destroy(host->level.Get());
        Frames(1);
    }
}

TEST_F(TapLevelAssetsTest, EveryOtherThingInTheFindTargetPictureIsWrong) {
    Level* level = Load("L002_FindTarget");
    ASSERT_NE(level, nullptr);
    // The parts of the house and the tree each count as their whole item.
    for (const char* part : {"Elephant", "House/Roof", "House/Walls", "Tree/Crown", "Tree/Trunk"}) {
        SCOPED_TRACE(part);
        Tap(Centre(part) + Vector2(0.05f, 0.05f));
        EXPECT_EQ(Wrongs(), 1u);
        Seconds(1.1f);
    }
    EXPECT_FALSE(level->IsSucc());
}

// Every level folder whose level is judged by the tap or the option script: a tap on each
// pressable thing the player sees (the middle of its collider) is judged as that thing, so
// every one but the target earns the wrong mark and the target wins. A picture drawn over a
// candidate, or two candidates swapped, shows up here as the wrong outcome.
TEST_F(TapLevelAssetsTest, EachPressableThingOfATapLevelIsJudgedAsItselfAndOnlyTheTargetWins) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(eng::Resources::Root()) / "levels"))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    int levels = 0;
    for (const std::string& name : names) {
        Level* level = Load(name);
        ASSERT_NE(level, nullptr) << name;
        eng::Ref<eng::Transform> target;
        if (auto* find = dynamic_cast<Level_FindTarget*>(level)) target = find->Target;
        else if (auto* option = dynamic_cast<Level_SelectOptionButton*>(level)) target = option->Target;
        else {
            eng::Destroy(host->level.Get());
            Frames(1);
            continue;
        }
        ++levels;
        ASSERT_TRUE(target) << name << " has no target";
        // What each pressable collider reports, by its path: the item a tap there means.
        std::vector<std::pair<std::string, bool>> candidates;
        for (auto* c : host->level->GetComponentsInChildren<Clickable2d>()) candidates.push_back({c->transform()->Path(), c->transform() == target});
        for (auto* c : host->level->GetComponentsInChildren<ClickEvent2d>())
            candidates.push_back({c->transform()->Path(), c->transform()->parent() == target.Get()});
        EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [](const auto& c) { return c.second; }))
            << name << ": nothing pressable reports the target";
        eng::Destroy(host->level.Get());
        Frames(1);
        for (const auto& [path, isTarget] : candidates) {
            SCOPED_TRACE(path);
            host->successes = 0;
            Level* fresh = Load(name);
            ASSERT_NE(fresh, nullptr);
            std::string local = path.substr(path.find('/') + 1);
            eng::Transform* t = host->level->transform()->Find(local);
            ASSERT_NE(t, nullptr);
            auto* collider = t->gameObject()->GetComponent<eng::Collider2D>();
            ASSERT_NE(collider, nullptr) << "a press source without a collider";
            int wrongBefore = Level::WrongMarksShown();
            Tap(collider->bounds().center());
            Seconds(1);
            EXPECT_EQ(host->successes, isTarget ? 1 : 0);
            EXPECT_EQ(Level::WrongMarksShown() - wrongBefore, isTarget ? 0 : 1);
            eng::Destroy(host->level.Get());
            Frames(1);
        }
    }
    EXPECT_GE(levels, 2) << "no tap or option level was found";
}

} // namespace
