/*
 * Works out which state a pressable element is in and tints its target graphic to match. The
 * pointer callbacks only record m_pointerDown; LateUpdate polls EvaluateState, compares the result
 * with the stored m_state and starts a fade on a difference. OnEnable and OnDisable set m_state
 * themselves and snap the tint. Because of the polling, SetInteractable needs no notification: its
 * effect shows at the next LateUpdate.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"

namespace eng {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Base<Behaviour>()
        .Property<bool>("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::m_transition)
        .Field("colors", &Selectable::m_colors)
        .Field("targetGraphic", &Selectable::m_targetGraphic);
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && m_groups.Of(*gameObject()).interactable;
}

Color Selectable::StateColor(SelectionState state) const {
    Color c;
    switch (state) {
    case SelectionState::Normal: c = m_colors.normalColor; break;
    case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
    case SelectionState::Pressed: c = m_colors.pressedColor; break;
    case SelectionState::Selected: c = m_colors.selectedColor; break;
    case SelectionState::Disabled: c = m_colors.disabledColor; break;
    }
    float k = m_colors.colorMultiplier;
    // The multiplier scales alpha as well: with 2, an alpha of 0.4 becomes 0.8. Nothing is clamped
    // here.
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Selectable::SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Find may give null; the element then counts as neither hovered nor selected.
    PointerRouter* router = PointerRouter::Find();
    bool over = router && router->IsPointerOver(gameObject());
    // Dragging off while holding drops Pressed but keeps m_pointerDown, so coming back over the
    // element shows Pressed again.
    if (m_pointerDown && over) return SelectionState::Pressed;
    if (over) return SelectionState::Highlighted;
    if (router && router->selected() == this) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (m_transition != Transition::ColorTint) return;
    if (Graphic* g = m_targetGraphic.Get()) g->CrossFadeColor(StateColor(state), instant ? 0 : m_colors.fadeDuration, true, true);
}

void Selectable::Select() { PointerRouter::Get().SetSelected(this); }

void Selectable::OnPointerDown(const PointerEventData&) { m_pointerDown = true; }

void Selectable::OnPointerUp(const PointerEventData&) { m_pointerDown = false; }

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    m_state = EvaluateState();
    DoStateTransition(m_state, true);
}

void Selectable::OnDisable() {
    // Forgotten here so that a press cut short by disabling does not show as Pressed after the
    // next enable.
    m_pointerDown = false;
    if (PointerRouter* router = PointerRouter::Find(); router && router->selected() == this) router->SetSelected(nullptr);
    // Set directly, not through EvaluateState, so the graphic is left in the Normal tint, not the
    // Disabled one.
    m_state = SelectionState::Normal;
    DoStateTransition(m_state, true);
}

void Selectable::LateUpdate() {
    SelectionState now = EvaluateState();
    if (now == m_state) return;
    m_state = now;
    DoStateTransition(now, false);
}

} // namespace eng
