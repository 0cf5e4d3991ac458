/*
 * Stateless helpers for vector and colour arithmetic, animation playback, button tinting and
 * particle control. Those that take a pointer do nothing when it is null. Particle play and stop
 * look one level down, while scaling recurses through the whole subtree.
 */
#include "game/support/EngineExtension.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/support/TransformExtension.h"

eng::Vector3 EngineExtension::Multiply(eng::Vector3 a, eng::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Standard rotation matrix: (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
eng::Vector2 EngineExtension::Rotate(eng::Vector2 v, float degrees) {
    float r = degrees * eng::Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::Vector2 EngineExtension::XZ(eng::Vector3 v) { return {v.x, v.z}; }

eng::Vector3 EngineExtension::UpdateXZ(eng::Vector3 v, float x, float z) { return {x, v.y, z}; }

eng::Color EngineExtension::SetAlpha(eng::Color color, float a) { return {color.r, color.g, color.b, a}; }

void EngineExtension::PlayFromStart(eng::Animation* player) {
    if (!player) return;
    player->SetEnabled(false);
    player->SetEnabled(true);
    // Stop and Rewind follow the re-enabling, so whatever enabling may have started is cut off
    // before Play begins from the start.
    player->Stop();
    player->Rewind();
    player->Play();
}

void EngineExtension::MoveToNormalizedTime(eng::Animation* player, float t) {
    if (!player || !player->clip) return;
    player->Play();
    player->SetNormalizedTime(t);
    // The pose is applied while the clip is still playing at the chosen time; Stop comes last so
    // that it cannot end playback before the sample.
    player->Sample();
    player->Stop();
}

void EngineExtension::SetInteractableColor(eng::Button* button) {
    if (!button) return;
    auto* own = button->GetComponent<eng::Image>();
    if (!own) return;
    // Read once before the loop, because the button's own image is among the nodes written there.
    float alpha = own->color().a;
    for (eng::Transform* node : TransformExtension::GetAllChildren(button->transform())) {
        eng::Graphic* graphic = node->gameObject()->GetComponent<eng::Image>();
        // The label is looked up only when the node has no image, so a node with both has just its
        // image changed.
        if (!graphic) graphic = node->gameObject()->GetComponent<eng::Text>();
        if (graphic) graphic->SetColor(SetAlpha(graphic->color(), alpha));
    }
}

void EngineExtension::SetWidth(eng::SpriteRenderer* renderer, float width) {
    if (renderer) renderer->SetWidth(width);
}

void EngineExtension::PlayParticle(eng::Transform* node) {
    if (!node) return;
    // A particle system on the node itself is not touched.
    for (eng::Transform* child : node->children())
        if (auto* particles = child->gameObject()->GetComponent<eng::ParticleSystem>()) particles->Play();
}

void EngineExtension::StopParticle(eng::Transform* node) {
    if (!node) return;
    for (eng::Transform* child : node->children())
        if (auto* particles = child->gameObject()->GetComponent<eng::ParticleSystem>()) particles->Stop();
}

void EngineExtension::ScaleParticle(eng::Transform* node, float s) {
    if (!node) return;
    // Local scales multiply down the hierarchy, so nested systems compound: with s = 2, a system
    // under another one ends up four times as large in world scale.
    if (node->gameObject()->GetComponent<eng::ParticleSystem>()) node->SetLocalScale(node->localScale() * s);
    for (eng::Transform* child : node->children()) ScaleParticle(child, s);
}
