#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

// Recolours a set of particle effects at once, each through its own material colour so
// that other effects sharing the same look keep theirs.
class ParticleModify : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::ParticleSystem>> PsrColorNeedSets;

    void SetColor(eng::Color c);

    static void Describe(eng::TypeBuilder<ParticleModify>& t) {
        t.Base<eng::Behaviour>().Field("PsrColorNeedSets", &ParticleModify::PsrColorNeedSets).Method("SetColor", &ParticleModify::SetColor);
    }
};
