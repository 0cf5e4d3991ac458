#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// An erase level: the answer lies under part of the picture. Each target is a collider
// over the hidden answer; it is uncovered once no other collider overlaps it, which
// happens when the covering destructible sprite's mask collider has been rubbed off it.
// Every release of the finger is judged, whichever tool is selected: all targets free
// (or none given) wins. The erasing itself is the stamp tool's, on the Eraser object.
class Level_Erase : public Level_EraseDrawBase {
public:
    std::vector<eng::Ref<eng::Collider2D>> Targets;
    // A press that begins erasing, bound in the level scene (the tutorial hides its finger).
    eng::Event<> onEraseStart;

    // Bound to the pencil's onDrawEnd: a stroke means nothing here and is wiped.
    virtual void OnDrawEnd();
    // Bound to the press of a decoy part of the picture: rubbing there earns the wrong mark
    // at the decoy.
    virtual void OnEraseFalse(eng::Ref<eng::Transform> t);
    // After every judged release that did not win.
    virtual void OnEraseEnd() {}

    void Start() override;
    void Update() override;

    // The uncovered-target test, shared with the staged erase level: nothing else overlaps
    // the target, asked into the caller's fixed buffer so that judging allocates nothing. A
    // target that is gone hides nothing.
    static bool IsUncovered(const eng::Collider2D* target, std::span<eng::Collider2D*> results);

    static void Describe(eng::TypeBuilder<Level_Erase>& t) {
        t.Base<Level_EraseDrawBase>()
            .Field("Targets", &Level_Erase::Targets)
            .Field("onEraseStart", &Level_Erase::onEraseStart)
            .Method("OnDrawEnd", &Level_Erase::OnDrawEnd)
            .Method("OnEraseFalse", &Level_Erase::OnEraseFalse);
    }

    static constexpr int ResultSlots = 8;
    // Presses this soon after a tool button was pressed are that button's press.
    static constexpr float SelectPressGrace = 0.1f;

private:
    bool AllTargetsUncovered();
    std::vector<eng::Collider2D*> m_results;
};
