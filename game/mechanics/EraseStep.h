#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"

// One stage of a staged erase level: the targets that must be uncovered together, and
// whether the stage is done (set by the level, once).
struct EraseStep {
    std::vector<eng::Ref<eng::Collider2D>> Targets;
    bool IsComplete = false;

    static void Describe(eng::TypeBuilder<EraseStep>& t) {
        t.Field("Targets", &EraseStep::Targets).Field("IsComplete", &EraseStep::IsComplete);
    }
};
