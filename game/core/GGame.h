#pragma once
#include <memory>

class EventManager;
class SkinManager;
class User;
class LevelManager1;

namespace GGame {

// Holds the one instance of a plain service. Services hide their constructors and
// befriend this holder, so only it makes them.
template <typename T> class Singleton {
public:
    // Replaces any instance made before.
    static void Create() { Slot() = std::shared_ptr<T>(new T()); }
    static T* Instance() { return Slot().get(); }
    // Empties the slot; whoever still holds the instance (the locator's cache) keeps it.
    static void Destroy() { Slot().reset(); }
    static std::shared_ptr<T> Shared() { return Slot(); }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        return slot;
    }
};

// Reaches the game's plain services, each made on first request and kept for the run.
class Game {
public:
    static ::User* User();
    static ::LevelManager1* LevelManager();
    static ::EventManager* EventManager();
    static ::SkinManager* SkinManager();

    static bool IsAnalysisInited;
    static bool IsAdsInited;
    static bool IsAllModuleInited() { return IsAnalysisInited && IsAdsInited; }

    // Forgets every cached service and flag; tests call it between runs of the game.
    static void ResetForTests();

private:
    static std::shared_ptr<::User> user;
    static std::shared_ptr<::LevelManager1> levelManager;
    static std::shared_ptr<::EventManager> eventManager;
    static std::shared_ptr<::SkinManager> skinManager;
};

} // namespace GGame
