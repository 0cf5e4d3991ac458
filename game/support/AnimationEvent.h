#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"

// Relays the end of an animation to listeners bound in the scene: a clip's last event
// calls OnAnimFinished.
class AnimationEvent : public eng::Behaviour {
public:
    eng::Event<> onAnimFinished;
    void OnAnimFinished() { onAnimFinished.Invoke(); }

    static void Describe(eng::TypeBuilder<AnimationEvent>& t) {
        t.Base<eng::Behaviour>().Field("onAnimFinished", &AnimationEvent::onAnimFinished).Method("OnAnimFinished", &AnimationEvent::OnAnimFinished);
    }
};
