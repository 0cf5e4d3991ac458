/*
 * Writes one colour to each listed particle system, skipping empty handles.
 */
#include "game/support/ParticleModify.h"

void ParticleModify::SetColor(eng::Color c) {
    for (auto& particles : PsrColorNeedSets)
        if (particles) particles->materialColor = c;
}
