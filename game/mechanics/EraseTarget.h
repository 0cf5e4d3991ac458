#pragma once
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/reflect/TypeRegistry.h"

// One area of a one-stroke erase level, measured by its pixels: it counts as erased
// (complete) once the share Percent of the solid pixels it had at Init is gone, or while
// its object is inactive. AnimId names an animator trigger or boolean of the level that
// answers a stroke ending on this area; blank for none.
class EraseTarget {
public:
    eng::Ref<eng::DestructibleSprite> Area;
    float Percent = 0.99f;
    std::string AnimId;

    EraseTarget() = default;
    EraseTarget(eng::Ref<eng::DestructibleSprite> area, float percent = 0.99f, std::string animId = {})
        : Area(std::move(area)), Percent(percent), AnimId(std::move(animId)) {}

    // Remembers the solid-pixel count the area starts from.
    void Init();
    // An area that had no solid pixels at Init is complete only while inactive; a missing
    // one is complete, since nothing of it is on screen.
    bool IsComplete() const;
    // Nothing of it is left: the mask emptied, the destructible part disabled and the
    // object hidden.
    void Clear();
    // The area whole again.
    void ResetAlpha();

    bool HasAnim() const;
    int initAlpha() const { return m_initAlpha; }

    static void Describe(eng::TypeBuilder<EraseTarget>& t) {
        t.Field("Area", &EraseTarget::Area).Field("Percent", &EraseTarget::Percent).Field("AnimId", &EraseTarget::AnimId);
    }

private:
    int m_initAlpha = 0;
};
