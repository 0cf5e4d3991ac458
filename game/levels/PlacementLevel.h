#pragma once
#include "engine/core/Transform.h"
#include "game/core/Level.h"

class DragMove;

// The base of the story levels won by putting something in its place with a drag (sinking
// the anchor, bringing the bucket, blinding the wolf, pulling two apart, pulling a plug).
// Their common rules: a tap on a wrong object (press events bound to OnClick) shows the
// wrong mark at the finger, no wrong action fails the level, and once won every handler
// does nothing. Each level binds the drops of its DragMove objects to its own OnDrop.
class PlacementLevel : public Level {
public:
    virtual void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<PlacementLevel>& t) {
        t.Base<Level>().Method("OnClick", &PlacementLevel::OnClick);
    }

protected:
    // The handlers still react: most levels stop once solved; one that reports its win
    // without Succ() says so itself.
    virtual bool Reacts() const { return !IsSucc(); }
    static DragMove* DragOf(const eng::Ref<eng::Transform>& t);
};
