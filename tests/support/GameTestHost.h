#pragma once
#include <cstdlib>
#include <memory>

#include "engine/assets/Resources.h"
#include "game/core/LevelHost.h"

namespace eng::test {

// Plays the game flow's part for level tests: play is on, the marks come from the real
// templates, and wins are counted.
class GameTestHost : public LevelHost {
public:
    GameTestHost() {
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
        if (gaming) ++successes;
    }
    bool IsGuideLevel() const override { return guide; }

    bool gaming = true;
    bool guide = false;
    int successes = 0;
    Ref<GameObject> level;
    std::shared_ptr<Prefab> wrong, right;
};

} // namespace eng::test
