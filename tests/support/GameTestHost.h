#pragma once
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/assets/Resources.h"
#include "game/core/LevelHost.h"

namespace eng::test {

// Plays the game flow's part for level tests: play is on, the marks come from the real
// templates, and wins are counted.
class GameTestHost : public LevelHost {
public:
    GameTestHost() {
        // The root has to be set before the two marks are loaded from it.
        if (const char* assets = std::getenv("BT_ASSETS")) Resources::SetRoot(assets);
        wrong = Resources::LoadPrefab("prefabs/marks/WrongTip");
        right = Resources::LoadPrefab("prefabs/marks/RightTip");
        Set(this);
    }
    ~GameTestHost() override { Set(nullptr); }

    bool IsGameState() const override { return gaming; }
    GameObject* CurrentLevelObject() const override { return level.Get(); }
    std::shared_ptr<Prefab> WrongTipTemplate() const override { return wrong; }
    std::shared_ptr<Prefab> RightTipTemplate() const override { return right; }
    Camera* LevelCamera() const override { return nullptr; }
    void GameSuccess() override {
        // Wins outside play are ignored. A win does not end play, so a second one is counted too.
        if (gaming) ++successes;
    }
    bool IsGuideLevel() const override { return guide; }
    bool InGroupA() const override { return groupA; }
    bool IsHintScreenOpen() const override { return hintOpen; }
    // Three cases: unset falls back to the base class, a set null means no eraser, and a set
    // prefab is used as it is.
    std::shared_ptr<Prefab> EraserTemplate() const override { return eraser ? *eraser : LevelHost::EraserTemplate(); }

    bool gaming = true;
    bool guide = false;
    bool groupA = true;
    bool hintOpen = false;
    // Unset: the authored eraser cursor.
    std::optional<std::shared_ptr<Prefab>> eraser;
    int successes = 0;
    Ref<GameObject> level;
    std::shared_ptr<Prefab> wrong, right;
};

} // namespace eng::test
