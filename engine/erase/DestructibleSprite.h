#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/erase/AlphaMask.h"
#include "engine/erase/Brush.h"
#include "engine/erase/PixelRect.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class PolygonCollider2D;
class Sprite;
class SpriteRenderer;

// An erasable picture. It sits beside a SpriteRenderer and keeps an alpha mask over the
// renderer's sprite (see AlphaMask). The renderer is given a private copy of the sprite
// whose alpha is the mask's, so covers that share one picture are rubbed apart and the
// shared picture stays whole; stamps copy only the rows they touched into it. When code
// gives the renderer another sprite, that one becomes the picture, whole; a copied
// object starts as its original was rubbed, over the same picture.
//
// Stamps are placed in world units and go through the object's transform and the
// renderer's drawn size, pivot and flips, so turned, scaled and mirrored covers are
// rubbed where the finger is. A disabled one, or one on an inactive object, takes no
// stamps; Clear and Restore work on it all the same.
//
// Mask collider: a PolygonCollider2D on the same object becomes the collider of what is
// left (its authored paths are replaced). After every change of the mask it is only
// marked dirty; its rectangles (MaskBoxes) are rebuilt once, when a physics query or
// step next needs them. The erase levels ask it whether a target is still covered.
class DestructibleSprite : public Behaviour {
public:
    ~DestructibleSprite() override;
    static void Describe(TypeBuilder<DestructibleSprite>& t);

    // The ones enabled on active objects, in the order they were enabled: what the
    // drag-to-stamp tool erases.
    static std::vector<DestructibleSprite*> All();

    // Pixels whose alpha is at least 128 now; cached until the mask changes.
    int SolidPixelCount();
    // Erases everything.
    void Clear();
    // Makes the picture whole again: the mask goes back to the sprite's own alpha.
    void Restore();

    void StampBrush(Vector2 world, const Brush& brush);
    // A round brush of this radius in world units.
    void StampCircle(Vector2 world, float radius, float hardness = 1);
    // The brush from worldA to worldB, stretched along the segment as the brush says.
    void StampSegment(Vector2 worldA, Vector2 worldB, const Brush& brush);

    // Pixel coordinates of the mask (pixel (x, y) covers [x, x + 1) x [y, y + 1)) to
    // world units and back, as the picture is drawn now.
    Affine2 PixelToWorld();
    Vector2 WorldToPixel(Vector2 world);
    const AlphaMask& mask();
    // Rises with every change of the mask.
    uint64_t maskVersion() const { return m_version; }

    // Grid cell of the mask collider, in pixels of the picture; 8 unless authored.
    int colliderCellSize() const { return m_cellSize; }
    void SetColliderCellSize(int pixels);
    // How many times the mask collider was rebuilt, for tests and profiling.
    int colliderRebuilds() const { return m_rebuilds; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class MaskState { Whole, Rubbed, Empty };
    class MaskedSprite;

    // Brings the mask in line with the renderer: finds the renderer and the collider,
    // takes up a sprite the renderer was given since. False when there is no picture;
    // a missing renderer is logged once.
    bool Sync(bool complain = true);
    void Adopt(const std::shared_ptr<Sprite>& sprite);
    void Stamp(Vector2 from, Vector2 to, const Brush& brush);
    // Copies the changed rows into the shown copy and marks the collider.
    void MaskChanged(const PixelRect& rect);
    void RebuildCollider();
    Affine2 PixelToLocal() const;

    Ref<SpriteRenderer> m_renderer;
    Ref<PolygonCollider2D> m_collider;
    std::shared_ptr<Sprite> m_source;
    std::shared_ptr<MaskedSprite> m_shown;
    uint64_t m_sourceVersion = 0;
    AlphaMask m_mask;
    MaskState m_state = MaskState::Whole;
    uint64_t m_version = 0;
    int m_cellSize = 8;
    int m_rebuilds = 0;
    Affine2 m_builtPixelToLocal;
    bool m_warnedNoRenderer = false;
};

} // namespace eng
