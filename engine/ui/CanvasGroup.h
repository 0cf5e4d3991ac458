#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

class GameObject;

// Settings for an element and everything below it: alpha multiplies what is drawn,
// interactable false turns off the buttons and fields below (they still catch presses,
// and ignore them), blocksRaycasts false hides the whole subtree from presses. Groups
// nest: alphas multiply, and a false anywhere above wins, unless a group ignores the
// groups above it. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // What the groups on an object and its ancestors add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // `inherited` is the state above the object; the object's own enabled group is applied.
    static State Apply(const GameObject& go, State inherited);
    // The whole chain from the object up to its root.
    static State StateOf(const GameObject& go);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace eng
