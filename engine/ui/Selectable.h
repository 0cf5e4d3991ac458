#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

// Base of the elements the player operates (Button, InputField): whether it accepts
// presses, and a tint of its target graphic that follows its state.
//
// States, first match wins: Disabled when it does not accept presses (IsInteractable);
// Pressed while the pointer that went down on it is held over it; Highlighted while the
// pointer is over it otherwise; Selected when it was the last element pressed (the press
// router keeps that, and a press anywhere else clears it); Normal. The state is checked
// after every Update (LateUpdate) and a change fades the tint over the colour block's
// fadeDuration in real time; enabling snaps to the state at once.
//
// A subclass that tints more than its target graphic overrides DoStateTransition; one that
// overrides OnEnable, OnDisable or LateUpdate calls the base version.
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t) { m_transition = t; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c) { m_colors = c; }
    // Defaults to the graphic on the same object when none is set.
    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_targetGraphic = g; }

    // interactable, enabled in an active object, and no canvas group above says otherwise.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return m_state; }
    // The tint the colour block gives a state, with the multiplier applied.
    Color StateColor(SelectionState state) const;

    // Makes this the selected element (as a press on it does).
    void Select();
    // Called by the press router when this element becomes or stops being the selected one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    SelectionState EvaluateState() const;
    bool m_pointerDown = false;

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    SelectionState m_state = SelectionState::Normal;
    mutable CanvasGroup::Cached m_groups;
};

} // namespace eng
