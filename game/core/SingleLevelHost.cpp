/*
 * Fits the level once at the start and logs its first win.
 */
#include "game/core/SingleLevelHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Level.h"
#include "game/core/LevelLayout.h"

void SingleLevelHost::Start() {
    // Level and Camera are the fields here, which hide the types of those names; hence ::Level for
    // the script.
    eng::GameObject* level = Level.Get();
    eng::Camera* cam = Camera.Get();
    if (!level || !cam) return;
    ::Level* script = level->GetComponent<::Level>();
    LevelLayout::Fit(*level, script ? script->TitleText.Get() : nullptr, *cam);
}

void SingleLevelHost::GameSuccess() {
    if (m_won) return;
    m_won = true;
    eng::Log::Info("Level won: ", Level ? Level->name() : std::string("?"));
}
