/*
 * Combines the settings of canvas groups along the chain from root to object. Apply does one step
 * and StateOf repeats it for the whole chain, while Cached keeps the result until the shared
 * version or the hierarchy count moves. Every setter must therefore raise s_version, or cached
 * states would stay stale.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace eng {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Base<Behaviour>()
        .Property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property<bool>("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property<bool>("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property<bool>("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

void CanvasGroup::SetAlpha(float a) {
    m_alpha = Mathf::Clamp01(a);
    ++s_version;
}

void CanvasGroup::SetInteractable(bool on) {
    m_interactable = on;
    ++s_version;
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    m_blocksRaycasts = on;
    ++s_version;
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    m_ignoreParentGroups = on;
    ++s_version;
}

const CanvasGroup::State& CanvasGroup::Cached::Of(const GameObject& go) {
    // Both counters start at the largest value, so the first call computes. The object is not part
    // of the test, so one Cached must serve a single object.
    if (m_version != s_version || m_hierarchy != Transform::HierarchyCount()) {
        m_state = StateOf(go);
        m_version = s_version;
        m_hierarchy = Transform::HierarchyCount();
    }
    return m_state;
}

CanvasGroup::State CanvasGroup::Apply(const GameObject& go, State inherited) {
    for (auto& c : go.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        // The first enabled group on the object decides; further ones are not looked at.
        if (!g || !g->enabled()) continue;
        if (g->m_ignoreParentGroups) return {g->m_alpha, g->m_interactable, g->m_blocksRaycasts};
        return {inherited.alpha * g->m_alpha, inherited.interactable && g->m_interactable,
                inherited.blocksRaycasts && g->m_blocksRaycasts};
    }
    return inherited;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = go.transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    State s;
    // Runs from the root down because a group that ignores its parents must discard what was
    // gathered above it. Alphas 0.5 and 0.5 give 0.25, but 0.5 if the lower one ignores parents.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = Apply(**it, s);
    return s;
}

} // namespace eng
