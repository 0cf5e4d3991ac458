#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Added to a right mark to make it short: it stays a moment, fades out and goes.
class RightTip : public eng::Behaviour {
public:
    float StayTime = 0.2f;
    float DisappearDura = 0.3f;

    void Start() override;

    static void Describe(eng::TypeBuilder<RightTip>& t) {
        t.Base<eng::Behaviour>().Field("StayTime", &RightTip::StayTime).Field("DisappearDura", &RightTip::DisappearDura);
    }
};
