#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// Puts the gesture kit's per-frame report on a scene object as events that scenes bind:
// panning levels listen to onWorldDelta, swipe levels to onSwipeEnd. Fingers that pressed
// on blocking UI do not count.
class GestureEvents : public Behaviour {
public:
    // How many fingers must be down for the deltas to be raised; 0 takes any number.
    int requiredFingerCount = 0;
    // The fingers' average movement this frame, raised in frames where they moved.
    Event<Vector2> onDelta;      // screen pixels
    Event<Vector3> onWorldDelta; // world units
    // Once for each finger lifted this frame, with its movement from touch-down to lift
    // in world units.
    Event<Vector3> onSwipeEnd;

    void Update() override;

    static void Describe(TypeBuilder<GestureEvents>& t) {
        t.Base<Behaviour>()
            .Field("requiredFingerCount", &GestureEvents::requiredFingerCount)
            .Field("onDelta", &GestureEvents::onDelta)
            .Field("onWorldDelta", &GestureEvents::onWorldDelta)
            .Field("onSwipeEnd", &GestureEvents::onSwipeEnd);
    }
};

} // namespace eng
