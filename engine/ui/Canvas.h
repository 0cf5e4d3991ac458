#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

class Graphic;
class Graphics;
class RectTransform;
class Transform;

// The root of an interface tree, drawn over the world. The tree is laid out in reference
// pixels of a 720 x 1280 portrait screen. An overlay canvas covers the whole screen: it is
// scaled by scaleFactor, the smaller of screen width / 720 and screen height / 1280, so the
// reference screen always fits, and its rectangle is the screen in reference pixels (720
// across on a phone, wider on a square or landscape window). A world canvas hangs in a
// world object (a level's answer field): its 720 x 1280 rectangle is centred on its
// parent's position and 100 reference pixels are one world unit of the parent, seen through
// the main camera, so it moves and scales with what it belongs to. Either way the world
// space of the tree is the screen in pixels.
//
// Every enabled root canvas draws, after the world renderers, in order of sortingOrder
// (equal orders in the order the canvases were enabled); within a canvas, an object is
// drawn before its children and a child before its later siblings. A canvas below another
// canvas is part of that one's tree.
//
// The screen size is the input module's (Input::screenWidth/Height), which the app and
// the renderer keep equal to the drawn size; pointer routing and drawing therefore agree.
class Canvas : public Behaviour {
public:
    enum class RenderMode { Overlay, World };
    static constexpr float ReferenceWidth = 720;
    static constexpr float ReferenceHeight = 1280;
    // Reference pixels per world unit of a world canvas's parent.
    static constexpr float WorldPixelsPerUnit = 100;
    static void Describe(TypeBuilder<Canvas>& t);
    ~Canvas() override;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }

    // No canvas above it.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Screen pixels per reference pixel of an overlay canvas: min(width / 720, height / 1280).
    static float ScaleFactor();
    static Vector2 ScreenSize();
    // The overlay canvas rectangle in reference pixels: the screen size / scaleFactor.
    static Vector2 ReferenceSize();

    // Places the canvas on the screen and re-places the tree below it.
    void UpdateLayout();
    // Draws the tree: what the overlay pass does for each canvas.
    void Draw(Graphics& g);
    // The topmost graphic under a screen point that takes presses: raycast targets of
    // enabled graphics in active objects, outside subtrees whose canvas group does not
    // block raycasts, and inside every RectMask2D above them.
    Graphic* Raycast(Vector2 screen) const;

    // Enabled root canvases of the running engine in draw order.
    static std::vector<Canvas*> RootCanvases();
    // Lays out every root canvas now (after a screen size change, before reading corners).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceInWorld(RectTransform& rt);

    int m_sortingOrder = 0;
    RenderMode m_renderMode = RenderMode::Overlay;
    bool m_warnedNoRect = false;
};

} // namespace eng
