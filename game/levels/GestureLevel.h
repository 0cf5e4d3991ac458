#pragma once
#include <span>

#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "game/core/Level.h"

// Base of the levels won by a touch gesture: from its start until it is destroyed the
// level hears the gesture kit's report once a frame while fingers are down (OnGesture),
// and drops of decoys (bound to OnDrop) earn the wrong mark at the finger while in play.
class GestureLevel : public Level {
public:
    // The fingers on the screen this frame (the kit's Fingers()); does nothing here.
    virtual void OnGesture(std::span<const eng::Finger> fingers);
    void OnDrop(eng::Ref<eng::Transform> t);

    void Start() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<GestureLevel>& t) { t.Base<Level>().Method("OnDrop", &GestureLevel::OnDrop); }

private:
    int m_handler = 0;
};
