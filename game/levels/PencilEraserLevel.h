#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"
#include "game/mechanics/Pencil.h"
#include "game/mechanics/SelectButton.h"

// The story levels that carry their own eraser and pencil, with two tool buttons to switch
// between them, and judge the picture in their own way: uncovering a spot, reaching a spot
// with a stroke, or both in turn. They stand outside the erase-and-draw base: no eraser
// cursor, and no success routine of the base; each ends on its own final scene, which
// reports the win straight to the game flow after the right mark at FinalPos.
//
// Every pencil stroke is wiped when it ends; it counts only by where it went. A stroke
// that did not count (more than a tap), and rubbing a decoy part of the picture with the
// eraser, earn the wrong mark until the final scene has started.
class PencilEraserLevel : public Level {
public:
    eng::Ref<SelectButton> PencilButton;
    eng::Ref<SelectButton> EraserButton;
    eng::Ref<::Pencil> Pencil;
    // Carries the erasing tool; it erases only while active.
    eng::Ref<eng::GameObject> Eraser;
    eng::Ref<eng::Transform> FinalPos;
    // The person who reacts, and the first changed picture of them.
    eng::Ref<eng::SpriteRenderer> Person;
    std::shared_ptr<eng::Sprite> Person1;
    eng::Ref<eng::GameObject> StarParticle;

    // Bound to each tool button's onClick with that button as argument: the pencil button
    // selects the pencil, any other the eraser.
    void OnClickButton(SelectButton* btn);
    // Bound to the pencil's onDrawEnd.
    void OnDrawEnd();
    // Bound to the press of a decoy part of the picture: with the eraser selected, the
    // wrong mark at the decoy.
    void OnEraseFalse(eng::Ref<eng::Transform> t);

    void Start() override;

    bool finalStarted() const { return m_final; }

    static void Describe(eng::TypeBuilder<PencilEraserLevel>& t) {
        t.Base<Level>()
            .Field("PencilButton", &PencilEraserLevel::PencilButton)
            .Field("EraserButton", &PencilEraserLevel::EraserButton)
            .Field("Pencil", &PencilEraserLevel::Pencil)
            .Field("Eraser", &PencilEraserLevel::Eraser)
            .Field("FinalPos", &PencilEraserLevel::FinalPos)
            .Field("Person", &PencilEraserLevel::Person)
            .Field("Person1", &PencilEraserLevel::Person1)
            .Field("StarParticle", &PencilEraserLevel::StarParticle)
            .Method("OnClickButton", &PencilEraserLevel::OnClickButton)
            .Method("OnDrawEnd", &PencilEraserLevel::OnDrawEnd)
            .Method("OnEraseFalse", &PencilEraserLevel::OnEraseFalse);
    }

protected:
    // The finger was lifted this frame (whichever tool is selected) and nothing overlaps
    // `target` any more: the uncovered-target test of the erase levels.
    bool ReleasedUncovered(const eng::Collider2D* target);
    // The newest point of the current stroke lies nearer than `radius` to `spot`.
    bool StrokeReaches(const eng::Transform* spot, float radius) const;
    // Whether the stroke that has just ended reached what this level asks of a stroke.
    virtual bool StrokeCounted() const { return false; }
    // Starts the final scene, once.
    void StartFinal();
    virtual eng::Routine FinalScene() = 0;

    bool m_final = false;

private:
    void UseEraser(bool b);
    std::vector<eng::Collider2D*> m_results;
};
