/*
 * Hands out the game's services from static pointers, each filled through its Singleton holder at
 * the first request.
 */
#include "game/core/GGame.h"

#include "game/core/LevelManager1.h"
#include "game/core/User.h"
#include "game/events/EventManager.h"
#include "game/skins/SkinManager.h"

namespace GGame {

bool Game::IsAnalysisInited = false;
bool Game::IsAdsInited = false;
std::shared_ptr<::User> Game::user;
std::shared_ptr<::LevelManager1> Game::levelManager;
std::shared_ptr<::EventManager> Game::eventManager;
std::shared_ptr<::SkinManager> Game::skinManager;

namespace {
// The first request makes the service through its holder and caches it.
template <typename T> T* Cached(std::shared_ptr<T>& cache) {
    // The cache is filled only after the constructor returns, so a service must not ask for itself
    // while it is being made.
    if (!cache) {
        Singleton<T>::Create();
        cache = Singleton<T>::Shared();
    }
    return cache.get();
}
} // namespace

::User* Game::User() { return Cached(user); }
::LevelManager1* Game::LevelManager() { return Cached(levelManager); }
::EventManager* Game::EventManager() { return Cached(eventManager); }
::SkinManager* Game::SkinManager() { return Cached(skinManager); }

// The holders keep their old instances; the next request finds an empty cache, and Create then
// replaces the old one.
void Game::ResetForTests() {
    user = nullptr;
    levelManager = nullptr;
    eventManager = nullptr;
    skinManager = nullptr;
    IsAnalysisInited = false;
    IsAdsInited = false;
}

} // namespace GGame
