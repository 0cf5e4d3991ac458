#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A picture in an interface rectangle: the sprite stretched over the rectangle (or fitted
// inside it with preserveAspect), or a plain colour without a sprite. A Filled image draws
// only fillAmount of itself, from the fill origin: a progress bar.
//
// Scenes write the image type as "imageType": "type" names the component itself.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Where filling starts: Left or Right for a horizontal fill, Bottom or Top for a
    // vertical one (0 and 1 either way, as scenes may also write them).
    enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    static void Describe(TypeBuilder<Image>& t);

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    // 0 to 1; values outside are clamped.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin o) { m_fillOrigin = o; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // Sizes the rectangle to the sprite's pixels at 100 pixels per unit (a sprite of 200
    // pixels at 200 per unit becomes 100 reference pixels).
    void SetNativeSize();

    void Draw(Graphics& g, float groupAlpha) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    bool m_preserveAspect = false;
};

} // namespace eng
