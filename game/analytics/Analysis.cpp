#include "game/analytics/Analysis.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/analytics/SocialWrapper.h"
#include "game/core/GGame.h"

eng::Ref<Analysis> Analysis::Instance;

void Analysis::Awake() {
    if (Instance && Instance.Get() != this) {
        m_isCopy = true;
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    Instance = this;
    Init();
}

void Analysis::OnDestroy() {
    if (!m_isCopy && Instance.Get() == this) Instance = nullptr;
}

void Analysis::Init() {
    list.push_back(std::make_unique<SocialWrapper>());
    for (auto& service : list) service->Init();
    GGame::Game::IsAnalysisInited = true;
}
