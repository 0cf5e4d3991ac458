#pragma once
#include <memory>

namespace eng {
class Camera;
class GameObject;
class Prefab;
} // namespace eng

// What a level asks of the game flow controller: whether play is on, which level object
// is current, the mark templates, the game camera, where to report a win, and what the
// eraser cursor needs (the A/B group, an open hint screen, its template). The game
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
    // The installation's A/B group; group A never sees the eraser cursor. A host without
    // groups counts as group A.
    virtual bool InGroupA() const { return true; }
    // A hint screen is over the level (the eraser cursor hides under it).
    virtual bool IsHintScreenOpen() const { return false; }
    // The eraser cursor's template: the authored "prefabs/tools/EraserCursor" unless the host
    // names another; empty for none.
    virtual std::shared_ptr<eng::Prefab> EraserTemplate() const;

    // The installed host, or null when none is (a level on its own then never plays).
    static LevelHost* Current();
    static void Set(LevelHost* host);
};
