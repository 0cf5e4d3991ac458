#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/assets/AssetField.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws a sprite through the object's transform (position, rotation, scale; a negative
// scale mirrors), tinted by color (alpha included). The sprite's pivot sits at the
// object's position.
class SpriteRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Mirror the picture about its pivot.
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool on) { m_flipX = on; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool on) { m_flipY = on; }

    // Drawn width and height in world units before the transform's scale: the sprite's
    // own size (pixels / pixelsPerUnit) until set, then the set size for any sprite.
    Vector2 size() const;
    void SetSize(Vector2 size);
    // Sets the drawn width and keeps the drawn height.
    void SetWidth(float width) { SetSize({width, size().y}); }
    void ResetSize() { m_size.reset(); }
    bool hasCustomSize() const { return m_size.has_value(); }

    // Corners of the drawn picture in the object's own space: lower-left, lower-right,
    // upper-right, upper-left of the image (flips applied).
    std::array<Vector2, 4> LocalCorners() const;

    Rect bounds() const override;
    bool HasContent() const override { return m_sprite && !m_sprite->empty(); }
    void Draw(Graphics& g, const Affine2& worldToScreen) override;

private:
    // Scenes write [0, 0] (or leave it out) for "the sprite's own size".
    Vector2 authoredSize() const { return m_size.value_or(Vector2{}); }
    void SetAuthoredSize(Vector2 s);

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    std::optional<Vector2> m_size;
};

} // namespace eng
