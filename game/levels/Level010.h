#pragma once
#include "engine/core/GameObject.h"
#include "game/levels/PencilEraserLevel.h"

// "X marks the spot": a stroke must come nearer than DrawRadius to DrawPos (no erasing
// needed); when that stroke ends, wherever it ends, the hidden Target appears with the
// person's changed picture and the level is won.
class Level010 : public PencilEraserLevel {
public:
    // The object revealed at the end.
    eng::Ref<eng::GameObject> Target;
    eng::Ref<eng::Transform> DrawPos;
    float DrawRadius = 0.5f;

    // Bound to the pencil's onDrawing.
    void OnDrawing();

    bool reached() const { return m_succ; }

    static void Describe(eng::TypeBuilder<Level010>& t) {
        t.Base<PencilEraserLevel>()
            .Field("Target", &Level010::Target)
            .Field("DrawPos", &Level010::DrawPos)
            .Field("DrawRadius", &Level010::DrawRadius)
            .Method("OnDrawing", &Level010::OnDrawing);
    }

protected:
    bool StrokeCounted() const override { return m_succ; }
    eng::Routine FinalScene() override;

private:
    bool m_succ = false;
};
