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
//
// Version() rises whenever any group changes (a setter, made, destroyed, enabled or
// disabled); with Transform::HierarchyCount it tells a cached StateOf when it is stale.
class CanvasGroup : public Behaviour {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);
    CanvasGroup() { ++s_version; }
    ~CanvasGroup() override { ++s_version; }

    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);
    static uint64_t Version() { return s_version; }

    void OnEnable() override { ++s_version; }
    void OnDisable() override { ++s_version; }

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

    // StateOf kept for one object and computed again only when a group or the tree changed.
    class Cached {
    public:
        const State& Of(const GameObject& go);

    private:
        State m_state;
        uint64_t m_version = ~0ull, m_hierarchy = ~0ull;
    };

private:
    static inline uint64_t s_version = 0;
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace eng
