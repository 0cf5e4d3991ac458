/*
 * Small edits and walks on scene nodes, made through the getters and setters of the engine's
 * transforms. The single-axis functions share three helpers that read a whole vector, let a lambda
 * change one component and write the vector back, which keeps the other two axes as they were.
 * DestroyChildren, GetAllChildren and SetObjActive accept null; the other functions dereference
 * their arguments at once and need valid nodes.
 */
#include "game/support/TransformExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using eng::Transform;
using eng::Vector3;

// Passes the game object of each direct child to eng::Destroy; the node itself is kept.
void TransformExtension::DestroyChildren(Transform* node) {
    if (!node) return;
    for (auto* child : node->children()) eng::Destroy(child->gameObject());
}

std::vector<Transform*> TransformExtension::GetAllChildren(Transform* root) {
    std::vector<Transform*> out, stack;
    if (root) stack.push_back(root);
    // An explicit stack replaces recursion. For a root R with children A and B, where A has a
    // child C, the result is R, B, A, C: the last child pushed is popped first, and a parent comes
    // before its descendants.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        for (auto* c : t->children()) stack.push_back(c);
    }
    return out;
}

// Copies values relative to the parent, so two nodes under different parents can still end up in
// different places in the world.
void TransformExtension::MatchLocal(Transform* node, const Transform* other) {
    node->SetLocalPosition(other->localPosition());
    node->SetLocalRotation(other->localRotation());
    node->SetLocalScale(other->localScale());
}

void TransformExtension::SetObjActive(eng::GameObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

namespace {
// The callback must take the vector by reference. A lambda taking it by value would still compile,
// but its change would be lost and the old position written back.
template <typename F> void WithWorld(Transform* t, F f) {
    Vector3 p = t->position();
    f(p);
    t->SetPosition(p);
}
// The same round trip in the parent's coordinates.
template <typename F> void WithLocal(Transform* t, F f) {
    Vector3 p = t->localPosition();
    f(p);
    t->SetLocalPosition(p);
}
template <typename F> void WithScale(Transform* t, F f) {
    Vector3 s = t->localScale();
    f(s);
    t->SetLocalScale(s);
}
} // namespace

void TransformExtension::SetWorldX(Transform* t, float x) { WithWorld(t, [&](Vector3& p) { p.x = x; }); }
void TransformExtension::SetWorldY(Transform* t, float y) { WithWorld(t, [&](Vector3& p) { p.y = y; }); }
void TransformExtension::SetWorldZ(Transform* t, float z) { WithWorld(t, [&](Vector3& p) { p.z = z; }); }
void TransformExtension::SetLocalX(Transform* t, float x) { WithLocal(t, [&](Vector3& p) { p.x = x; }); }
void TransformExtension::SetLocalY(Transform* t, float y) { WithLocal(t, [&](Vector3& p) { p.y = y; }); }
void TransformExtension::SetLocalZ(Transform* t, float z) { WithLocal(t, [&](Vector3& p) { p.z = z; }); }
void TransformExtension::SetScaleX(Transform* t, float x) { WithScale(t, [&](Vector3& s) { s.x = x; }); }
void TransformExtension::SetScaleY(Transform* t, float y) { WithScale(t, [&](Vector3& s) { s.y = y; }); }
void TransformExtension::SetScaleZ(Transform* t, float z) { WithScale(t, [&](Vector3& s) { s.z = z; }); }
// The offset versions add to the current value, so repeated calls build up: from a local x of 3,
// two calls with 2 give 5 and then 7.
void TransformExtension::SetLocalXOffset(Transform* t, float dx) { WithLocal(t, [&](Vector3& p) { p.x += dx; }); }
void TransformExtension::SetLocalYOffset(Transform* t, float dy) { WithLocal(t, [&](Vector3& p) { p.y += dy; }); }
void TransformExtension::SetLocalZOffset(Transform* t, float dz) { WithLocal(t, [&](Vector3& p) { p.z += dz; }); }
void TransformExtension::SetWorldYOffset(Transform* t, float dy) { WithWorld(t, [&](Vector3& p) { p.y += dy; }); }

// Works on the anchored position rather than the local one, and passes the current x back
// unchanged.
void TransformExtension::SetAnchoredPosY(eng::RectTransform* t, float y) {
    eng::Vector2 p = t->anchoredPosition();
    t->SetAnchoredPosition({p.x, y});
}

void TransformExtension::SetAnchoredPosYOffset(eng::RectTransform* t, float dy) {
    eng::Vector2 p = t->anchoredPosition();
    t->SetAnchoredPosition({p.x, p.y + dy});
}
