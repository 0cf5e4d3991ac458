#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace eng {
class Animation;
class Button;
class SpriteRenderer;
class Transform;
} // namespace eng

class EngineExtension {
public:
    // Component-wise product.
    static eng::Vector3 Multiply(eng::Vector3 a, eng::Vector3 b);
    // Counter-clockwise by degrees.
    static eng::Vector2 Rotate(eng::Vector2 v, float degrees);
    // The ground-plane part of a 3D vector.
    static eng::Vector2 XZ(eng::Vector3 v);
    static eng::Vector3 UpdateXZ(eng::Vector3 v, float x, float z);
    static eng::Color SetAlpha(eng::Color color, float a);

    // Disables and re-enables the player, stops it, rewinds its default clip and plays it.
    static void PlayFromStart(eng::Animation* player);
    // Shows the default clip's pose at normalized time t and leaves the player stopped.
    static void MoveToNormalizedTime(eng::Animation* player, float t);

    // Gives the alpha of the button's own image to the image, or failing that the text label,
    // of the button's node and of every node below it. Nothing without an image on the button.
    static void SetInteractableColor(eng::Button* button);
    // The drawn width; the height stays.
    static void SetWidth(eng::SpriteRenderer* renderer, float width);

    // Play or stop the particle systems of the node's direct children.
    static void PlayParticle(eng::Transform* node);
    static void StopParticle(eng::Transform* node);
    // Multiplies the local scale of the node and of every descendant that has a particle system.
    static void ScaleParticle(eng::Transform* node, float s);
};
