#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Marks the picture behind a level. Levels are authored for the reference play area; on a
// window of another shape the fitted level leaves room around it, and this picture grows
// (uniformly, about its own position) until it covers the camera's whole view, so the level
// never looks letterboxed. See LevelLayout::Fit.
class LevelBackground : public eng::Behaviour {
public:
    static void Describe(eng::TypeBuilder<LevelBackground>& t) { t.Base<eng::Behaviour>(); }
};
