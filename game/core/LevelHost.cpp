#include "game/core/LevelHost.h"

namespace {
LevelHost* g_host = nullptr;
}

LevelHost* LevelHost::Current() { return g_host; }
void LevelHost::Set(LevelHost* host) { g_host = host; }
