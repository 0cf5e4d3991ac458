/*
 * Measures erasing by comparing the current solid-pixel count with the one stored by Init, which
 * therefore has to run first.
 */
#include "game/mechanics/EraseTarget.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"

void EraseTarget::Init() { m_initAlpha = Area ? Area->SolidPixelCount() : 0; }

bool EraseTarget::IsComplete() const {
    if (!Area || !Area->gameObject()->activeInHierarchy()) return true;
    if (m_initAlpha == 0) return false;
    // With 2000 pixels at Init and 10 left, 1990 / 2000 = 0.995 passes a Percent of 0.99; with 30
    // left, 0.985 does not.
    float gone = static_cast<float>(m_initAlpha - Area->SolidPixelCount()) / static_cast<float>(m_initAlpha);
    return gone >= Percent;
}

void EraseTarget::Clear() {
    if (!Area) return;
    Area->Clear();
    Area->SetEnabled(false);
    Area->gameObject()->SetActive(false);
}

void EraseTarget::ResetAlpha() {
    if (Area) Area->Restore();
}

bool EraseTarget::HasAnim() const {
    return std::any_of(AnimId.begin(), AnimId.end(), [](unsigned char c) { return !std::isspace(c); });
}
