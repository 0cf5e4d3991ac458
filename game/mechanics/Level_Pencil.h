#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// A pencil level won by a stroke that passes near one spot; the base of the pencil story
// levels, which supply the success routine. The press point of a stroke is not tested, its
// release point is, so a tap on the spot wins; a stroke that misses the spot (more than a
// tap) earns the wrong mark. The win is this class's own flag: Succ() is not called, so IsSucc stays
// false and onSucc is not raised.
class Level_Pencil : public Level_EraseDrawBase {
public:
    eng::Ref<eng::Transform> DrawPos;
    float DrawRadius = 0.5f;

    // Bound to the pencil's onDrawing and onDrawEnd.
    void OnDrawing();
    void OnDrawEnd();

    // No eraser cursor in these levels.
    void Update() override {}

    bool matched() const { return m_matched; }
    bool succeeded() const { return m_succ; }

    static void Describe(eng::TypeBuilder<Level_Pencil>& t) {
        t.Base<Level_EraseDrawBase>()
            .Field("DrawPos", &Level_Pencil::DrawPos)
            .Field("DrawRadius", &Level_Pencil::DrawRadius)
            .Method("OnDrawing", &Level_Pencil::OnDrawing)
            .Method("OnDrawEnd", &Level_Pencil::OnDrawEnd);
    }

protected:
    bool m_matched = false;
};
