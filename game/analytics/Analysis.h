#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/analytics/IAnalysis.h"
#include "game/support/PersistentSingleton.h"

// Starts the game's analysis services when its object of the first scene is created, then marks
// them ready in the services locator (GGame::Game::IsAnalysisInited). It survives scene changes;
// a second copy destroys itself.
class Analysis : public PersistentSingleton<Analysis> {
public:
    // The analysis services, in the order they are started; empty until Init.
    std::vector<std::unique_ptr<IAnalysis>> list;

    void AwakeInstance() override;

    // Adds the social SDK's wrapper, starts every service in order and sets IsAnalysisInited.
    void Init();

    static void Describe(eng::TypeBuilder<Analysis>& t) { t.Base<eng::Behaviour>(); }

};
