#include "game/core/SingleLevelHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SingleLevelHost::GameSuccess() {
    if (m_won) return;
    m_won = true;
    eng::Log::Info("Level won: ", Level ? Level->name() : std::string("?"));
}
