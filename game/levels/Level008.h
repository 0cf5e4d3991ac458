#pragma once
#include "engine/physics/Collider2D.h"
#include "game/levels/PencilEraserLevel.h"

// "Why is she crying?": a cover hides what lies on her chopping board. The first release
// of the finger that finds Target uncovered starts the final scene: she laughs through
// her tears, the particles show, the right mark and the win follow.
class Level008 : public PencilEraserLevel {
public:
    eng::Ref<eng::Collider2D> Target;

    void Update() override;

    static void Describe(eng::TypeBuilder<Level008>& t) { t.Base<PencilEraserLevel>().Field("Target", &Level008::Target); }

protected:
    eng::Routine FinalScene() override;
};
