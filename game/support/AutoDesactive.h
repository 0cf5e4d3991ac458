#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Removes its object after a delay, on an animation's word, or when it is switched off.
// The wrong mark's copies use it.
class AutoDesactive : public eng::Behaviour {
public:
    float Delay = 1;
    bool IgnoreTimeScale = false;
    bool DismissByAnimEvent = false;
    bool DismissWhenInvisible = false;

    // Starts the timed self-removal: real time when IgnoreTimeScale, so it runs while paused.
    void Init();
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(const std::string& animId);
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<AutoDesactive>& t) {
        t.Base<eng::Behaviour>()
            .Field("Delay", &AutoDesactive::Delay)
            .Field("IgnoreTimeScale", &AutoDesactive::IgnoreTimeScale)
            .Field("DismissByAnimEvent", &AutoDesactive::DismissByAnimEvent)
            .Field("DismissWhenInvisible", &AutoDesactive::DismissWhenInvisible)
            .Method("Init", &AutoDesactive::Init)
            .Method("OnAnimationPlayFinished", &AutoDesactive::OnAnimationPlayFinished)
            .Method("OnAnimationPlayFinished2", &AutoDesactive::OnAnimationPlayFinished2);
    }

private:
    eng::Routine RemoveLater();
};
