#pragma once
#include "game/core/GGame.h"

// The level service of the locator. The game flow controller starts it; it keeps no
// state of its own, as the level table lives with the controller.
class LevelManager1 {
public:
    void Init() {}

private:
    friend class GGame::Singleton<LevelManager1>;
    LevelManager1() = default;
};
