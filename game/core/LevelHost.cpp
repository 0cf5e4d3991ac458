/*
 * Holds one plain pointer to the installed host without owning it, so a host has to withdraw
 * itself before it is destroyed.
 */
#include "game/core/LevelHost.h"

#include "engine/assets/Resources.h"

namespace {
LevelHost* g_host = nullptr;
}

LevelHost* LevelHost::Current() { return g_host; }
void LevelHost::Set(LevelHost* host) { g_host = host; }

std::shared_ptr<eng::Prefab> LevelHost::EraserTemplate() const { return eng::Resources::LoadPrefab("prefabs/tools/EraserCursor"); }
