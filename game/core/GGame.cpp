#include "game/core/GGame.h"

#include "game/events/EventManager.h"

namespace GGame {

bool Game::IsAnalysisInited = false;
bool Game::IsAdsInited = false;
std::shared_ptr<::EventManager> Game::eventManager;

::EventManager* Game::EventManager() {
    if (!eventManager) {
        Singleton<::EventManager>::Create();
        eventManager = Singleton<::EventManager>::Shared();
    }
    return eventManager.get();
}

void Game::ResetForTests() {
    eventManager = nullptr;
    IsAnalysisInited = false;
    IsAdsInited = false;
}

} // namespace GGame
