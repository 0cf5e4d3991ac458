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

// The root of an interface tree, drawn over the world on the whole screen. The tree is
// laid out in reference pixels, 720 across: the canvas's own rectangle is 720 wide and as
// tall as the screen's shape gives, and it is scaled by scaleFactor (screen width / 720)
// so that its world space is the screen in pixels.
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
    static constexpr float ReferenceWidth = 720;
    static void Describe(TypeBuilder<Canvas>& t);
    ~Canvas() override;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // No canvas above it.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Screen pixels per reference pixel: screen width / 720.
    static float ScaleFactor();
    static Vector2 ScreenSize();
    // The canvas rectangle in reference pixels: 720 x screen height / scaleFactor.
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
    int m_sortingOrder = 0;
    bool m_warnedNoRect = false;
};

} // namespace eng
