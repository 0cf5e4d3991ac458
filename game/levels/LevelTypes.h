#pragma once

// Registers the level scripts by the names level prefabs use. A new level script adds its
// line here, and nothing else outside game/levels/ needs to know it.
void RegisterLevelTypes();
