#pragma once
#include <memory>

namespace eng {
class Camera;
class GameObject;
class Prefab;
} // namespace eng

// What a level asks of the game flow controller: whether play is on, which level object
// is current, the mark templates, the game camera and where to report a win. The game
// flow controller is the real host; tests and single-level scenes install their own.
class LevelHost {
public:
    virtual ~LevelHost() = default;

    virtual bool IsGameState() const = 0;
    virtual eng::GameObject* CurrentLevelObject() const = 0;
    virtual std::shared_ptr<eng::Prefab> WrongTipTemplate() const = 0;
    virtual std::shared_ptr<eng::Prefab> RightTipTemplate() const = 0;
    virtual eng::Camera* LevelCamera() const = 0;
    virtual void GameSuccess() = 0;
    // Level 1 has never been passed: the tutorial shows.
    virtual bool IsGuideLevel() const = 0;

    // The installed host, or null when none is (a level on its own then never plays).
    static LevelHost* Current();
    static void Set(LevelHost* host);
};
