/*
 * Builds and starts the service list when the instance awakes; IsAnalysisInited means each Init
 * has returned, not that the social SDK's completion callback has run.
 */
#include "game/analytics/Analysis.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/analytics/SocialWrapper.h"
#include "game/core/GGame.h"

void Analysis::AwakeInstance() {
    Init();
}

void Analysis::Init() {
    list.push_back(std::make_unique<SocialWrapper>());
    for (auto& service : list) service->Init();
    GGame::Game::IsAnalysisInited = true;
}
