#pragma once

// Registers every component type of the game (and the engine's) with the type registry,
// so scenes and prefabs can name them. Called once by the app and the test fixtures.
void RegisterGameTypes();
