#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

class Graphics;
class RectTransform;

// Base of everything an interface canvas draws: a colour, whether it takes pointer
// presses, and a tint that buttons fade between their state colours. The canvas draws its
// enabled graphics in hierarchy order and hands presses to the topmost one that is a
// raycast target (see PointerRouter).
//
// The drawn colour is color x tint x the alpha of the canvas groups above. The tint is
// separate from color so that code and animations that set the colour (fades, blinks)
// and a button's state tint do not overwrite each other.
class Graphic : public Behaviour {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Takes presses (and hides what is below from them).
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    // False lets a press on this graphic also reach the world below (the in-game touch
    // pad); the element under it still gets the press.
    bool blocksWorld() const { return m_blocksWorld; }
    void SetBlocksWorld(bool on) { m_blocksWorld = on; }

    // Null when the object has a plain Transform; such a graphic draws nothing and takes
    // no presses.
    RectTransform* rectTransform() const;

    // Eases the tint to `target` over `duration` seconds (real time when ignoreTimeScale),
    // at once when the duration is 0. Without useAlpha the tint keeps its alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const;

    // Whether a screen point falls on the graphic.
    virtual bool Raycast(Vector2 screen) const;
    // Called by the canvas in draw order, with the alpha of the canvas groups above.
    virtual void Draw(Graphics& g, float groupAlpha) = 0;

protected:
    Color DrawColor(float groupAlpha) const;

private:
    float Now() const;

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    bool m_blocksWorld = true;
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    float m_tintStart = 0;
    float m_tintDuration = 0;
    bool m_tintRealTime = true;
};

} // namespace eng
