#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Engine;
class GameObject;
class Graphic;
class InputField;
class Selectable;

// Hands the primary pointer's presses to interface elements and world objects, once a
// frame at the input hook: after the input module applied the frame's events (its hook is
// made first, see the constructor) and before any Start or Update, so a press has been
// delivered before the frame's per-frame code looks at the pointer.
//
// A press goes to the topmost interface graphic that is a raycast target under the point
// (canvases of higher sortingOrder first, then the last drawn) and from there to the
// nearest object at or above it with an enabled PointerHandler. Such a press hides the
// world below it, and the gesture kit is told to leave the finger alone, unless the
// graphic is marked blocksWorld false (the in-game touch pad): then the world gets the
// press too. Without interface under it, the press goes to the world picker's object
// (the topmost collider). See PointerHandler for the calls a receiver gets afterwards.
//
// The router also keeps the selected element (the last Selectable pressed; a press
// elsewhere clears it) and the focused input field, whose typing it processes after the
// frame's presses.
//
// One router per engine, made by the first canvas that is enabled, by SetWorldPicker, or
// by Install (the app calls it at start-up); it goes with its engine.
class PointerRouter {
public:
    using WorldPicker = std::function<GameObject*(Vector2 screen)>;

    explicit PointerRouter(Engine& engine);
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    // The running engine's router, made now if there is none.
    static PointerRouter& Get();
    static PointerRouter* Find();
    static void Install() { Get(); }

    // Process-wide: the topmost world object under a screen point, or null. The physics
    // module's collider query; without one, presses that miss the interface go nowhere.
    static void SetWorldPicker(WorldPicker picker);

    // The topmost graphic that takes presses at a screen point, over every root canvas.
    static Graphic* RaycastUI(Vector2 screen);
    // The object of that graphic, or the nearest above it, that has a pointer handler.
    static GameObject* ReceiverAt(Vector2 screen);
    // Whether the pointer is over a graphic that blocks the world.
    static bool IsPointerOverUI();

    // Whether the pointer is over the object or something inside it: the hovered graphic
    // of this frame (the mouse at any time, a finger while it is down).
    bool IsPointerOver(const GameObject* go) const;
    // Where the current press went (the interface receiver, else the world object).
    GameObject* pressReceiver() const;

    Selectable* selected() const;
    // Tells the old selection OnDeselect and the new one OnSelect.
    void SetSelected(Selectable* s);
    InputField* focusedField() const;
    // Kept by InputField as it gains and loses focus.
    void SetFocusedField(InputField* f);

private:
    struct Press {
        Ref<GameObject> receiver;
        Ref<GameObject> dragTaker;
        bool ui = false;
        bool dragging = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Vector3 pressWorld;
    };

    void Frame();
    void BeginPress(Vector2 screen);
    void Hold(Press& p, Vector2 screen);
    void End(Press& p, Vector2 screen);
    PointerEventData Data(const Press& p, Vector2 screen, Vector2 delta) const;

    std::vector<Press> m_presses;
    Ref<GameObject> m_hover;
    Ref<Selectable> m_selected;
    Ref<InputField> m_focused;
    bool m_touchPress = false;
};

} // namespace eng
