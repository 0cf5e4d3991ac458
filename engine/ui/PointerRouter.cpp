#include "engine/ui/PointerRouter.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

// How far a finger moves before a scroll view takes the drag over, in reference pixels.
constexpr float DragThreshold = 10;

PointerRouter::WorldPicker& Picker() {
    static PointerRouter::WorldPicker picker;
    return picker;
}

bool Accepting(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

bool HasHandler(const GameObject& go, bool dragOnly) {
    for (auto& c : go.components())
        if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && Accepting(c.get()) && (!dragOnly || h->TakesDrag()))
            return true;
    return false;
}

GameObject* Nearest(GameObject* from, bool dragOnly) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (HasHandler(*t->gameObject(), dragOnly)) return t->gameObject();
    return nullptr;
}

// Calls fn on every enabled handler of the object, in component order. The list is taken
// first: a handler may add components or deactivate the object while the event runs.
template <typename Fn> void Deliver(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<std::pair<Ref<Component>, PointerHandler*>> handlers;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && Accepting(c.get())) handlers.emplace_back(c.get(), h);
    for (auto& [ref, handler] : handlers) {
        Component* c = ref.Get();
        if (!c || !Accepting(c)) continue;
        Engine::Guard("pointer event", c, [&, h = handler] { fn(*h); });
    }
}

} // namespace

PointerRouter::PointerRouter(Engine& engine) {
    // The input module's hook must run first in the frame; Install makes it now if this
    // engine has none yet, and hooks run in the order they were added.
    Input::Install();
    engine.AddHook(FrameHook::Input, [this] { Frame(); });
}

PointerRouter& PointerRouter::Get() { return Engine::Get().GetSystem<PointerRouter>(); }

PointerRouter* PointerRouter::Find() { return Engine::Exists() ? Engine::Get().FindSystem<PointerRouter>() : nullptr; }

void PointerRouter::SetWorldPicker(WorldPicker picker) {
    Picker() = std::move(picker);
    if (Engine::Exists()) Install();
}

Graphic* PointerRouter::RaycastUI(Vector2 screen) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = (*it)->Raycast(screen)) return hit;
    return nullptr;
}

GameObject* PointerRouter::ReceiverAt(Vector2 screen) {
    Graphic* hit = RaycastUI(screen);
    return hit ? Nearest(hit->gameObject(), false) : nullptr;
}

bool PointerRouter::IsPointerOverUI() {
    Graphic* hit = RaycastUI(Input::mousePosition().xy());
    return hit && hit->blocksWorld();
}

bool PointerRouter::IsPointerOver(const GameObject* go) const {
    GameObject* hover = m_hover.Get();
    return go && hover && hover->transform()->IsChildOf(go->transform());
}

GameObject* PointerRouter::pressReceiver() const {
    for (const Press& p : m_presses)
        if (GameObject* r = p.receiver.Get()) return r;
    return nullptr;
}

Selectable* PointerRouter::selected() const { return m_selected.Get(); }

InputField* PointerRouter::focusedField() const { return m_focused.Get(); }

void PointerRouter::SetFocusedField(InputField* f) { m_focused = f; }

void PointerRouter::SetSelected(Selectable* s) {
    Selectable* old = m_selected.Get();
    if (old == s) return;
    m_selected = s;
    if (old) Engine::Guard("OnDeselect", old, [old] { old->OnDeselect(); });
    if (s && m_selected.Get() == s) Engine::Guard("OnSelect", s, [s] { s->OnSelect(); });
}

PointerEventData PointerRouter::Data(const Press& p, Vector2 screen, Vector2 delta) const {
    PointerEventData e;
    e.position = screen;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.worldPosition = Input::ScreenToWorld(Vector3(screen));
    e.pressWorldPosition = p.pressWorld;
    e.pointerId = Input::pointerFingerId();
    e.dragging = p.dragging;
    return e;
}

void PointerRouter::Frame() {
    Canvas::ForceUpdateCanvases();
    Vector2 screen = Input::mousePosition().xy();
    bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
    // A mouse hovers at any time; a finger only while it touches.
    if (down) m_touchPress = Input::touchCount() > 0;
    bool hovering = down || held || !m_touchPress;
    Graphic* over = hovering ? RaycastUI(screen) : nullptr;
    m_hover = over ? over->gameObject() : nullptr;

    if (down) BeginPress(screen);
    else if (held)
        for (Press& p : m_presses) Hold(p, screen);
    else if (up) {
        std::vector<Press> ended = std::move(m_presses);
        m_presses.clear();
        for (Press& p : ended) {
            // A slow frame can bring the last move and the release together; the move
            // still counts, or a dragged thing would stop short of where it was let go.
            if (screen != p.lastPosition) Hold(p, screen);
            End(p, screen);
        }
    }

    if (InputField* field = m_focused.Get()) {
        Engine::Guard("typing", field, [field] { field->ProcessTyping(); });
        // What the field took is not also a key press for the level's other handlers.
        Input::ConsumeTyping();
    }
}

void PointerRouter::BeginPress(Vector2 screen) {
    // A release this router never saw (it was made while the pointer was down) ends the
    // old press without a click.
    for (Press& p : m_presses) Deliver(p.receiver.Get(), [&](PointerHandler& h) { h.OnPointerUp(Data(p, screen, {})); });
    m_presses.clear();

    Graphic* hit = RaycastUI(screen);
    GameObject* receiver = hit ? Nearest(hit->gameObject(), false) : nullptr;
    Selectable* pressed = receiver ? receiver->GetComponent<Selectable>() : nullptr;
    SetSelected(pressed && pressed->IsInteractable() ? pressed : nullptr);

    Vector3 world = Input::ScreenToWorld(Vector3(screen));
    if (hit) {
        Press p;
        p.receiver = receiver;
        p.dragTaker = Nearest(hit->gameObject(), true);
        p.ui = true;
        p.pressPosition = p.lastPosition = screen;
        p.pressWorld = world;
        bool blocks = hit->blocksWorld();
        if (blocks) Gestures::MarkBlocked(Input::pointerFingerId());
        m_presses.push_back(p);
        PointerEventData e = Data(p, screen, {});
        Deliver(p.receiver.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
        Deliver(p.dragTaker.Get(), [&](PointerHandler& h) { h.OnInitializePotentialDrag(e); });
        if (blocks) return;
    }
    GameObject* target = Picker() ? Picker()(screen) : nullptr;
    if (!target) return;
    Press p;
    p.receiver = target;
    p.pressPosition = p.lastPosition = screen;
    p.pressWorld = world;
    m_presses.push_back(p);
    PointerEventData e = Data(p, screen, {});
    Deliver(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void PointerRouter::Hold(Press& p, Vector2 screen) {
    Vector2 delta = screen - p.lastPosition;
    p.lastPosition = screen;
    GameObject* taker = p.dragTaker.Get();
    if (p.ui && taker && !p.dragging && (screen - p.pressPosition).Length() >= DragThreshold * Canvas::ScaleFactor()) {
        p.dragging = true;
        GameObject* receiver = p.receiver.Get();
        if (receiver && receiver != taker) {
            PointerEventData e = Data(p, screen, delta);
            Deliver(receiver, [&](PointerHandler& h) { h.OnPointerUp(e); });
            p.receiver = nullptr;
        }
        PointerEventData e = Data(p, screen, delta);
        Deliver(taker, [&](PointerHandler& h) { h.OnBeginDrag(e); });
    }
    PointerEventData e = Data(p, screen, delta);
    Deliver(p.dragging ? taker : p.receiver.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
}

void PointerRouter::End(Press& p, Vector2 screen) {
    PointerEventData e = Data(p, screen, screen - p.lastPosition);
    if (p.dragging) Deliver(p.dragTaker.Get(), [&](PointerHandler& h) { h.OnEndDrag(e); });
    GameObject* receiver = p.receiver.Get();
    if (!receiver) return;
    Deliver(receiver, [&](PointerHandler& h) { h.OnPointerUp(e); });
    GameObject* now = p.ui ? ReceiverAt(screen) : (Picker() ? Picker()(screen) : nullptr);
    if (now == receiver && p.receiver.Get() == receiver) Deliver(receiver, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

} // namespace eng
