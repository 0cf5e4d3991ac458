#pragma once
#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/PencilEraserLevel.h"

// "Grandpa can't see his grandson", in two steps. First the cover is rubbed off Target:
// at the release that finds it uncovered the person shows Person1 and step 2 begins. Then
// a stroke must come nearer than DrawRadius to DrawPos; when that stroke ends, the final
// pictures of both characters appear and the level is won. A stroke that reached the spot
// before step 2 does not count, even once the cover is gone: a new stroke is needed.
class Level009 : public PencilEraserLevel {
public:
    eng::Ref<eng::Collider2D> Target;
    // The person's final picture.
    std::shared_ptr<eng::Sprite> Person2;
    // The second character and its final picture.
    eng::Ref<eng::SpriteRenderer> Boy;
    std::shared_ptr<eng::Sprite> Boy1;
    eng::Ref<eng::Transform> DrawPos;
    float DrawRadius = 0.5f;

    // Bound to the pencil's onDrawing.
    void OnDrawing();
    void Update() override;

    bool step2() const { return m_step2; }
    bool reached() const { return m_succ; }

    static void Describe(eng::TypeBuilder<Level009>& t) {
        t.Base<PencilEraserLevel>()
            .Field("Target", &Level009::Target)
            .Field("Person2", &Level009::Person2)
            .Field("Boy", &Level009::Boy)
            .Field("Boy1", &Level009::Boy1)
            .Field("DrawPos", &Level009::DrawPos)
            .Field("DrawRadius", &Level009::DrawRadius)
            .Method("OnDrawing", &Level009::OnDrawing);
    }

protected:
    bool StrokeCounted() const override { return m_succ; }
    eng::Routine FinalScene() override;

private:
    bool m_step2 = false;
    bool m_succ = false;
};
