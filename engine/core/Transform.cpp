/*
 * Keeps the object tree and turns local placement into world placement and back. Only local values
 * are stored; each world getter walks up the parents when asked, so nothing here needs refreshing
 * after a parent moves. The setters for world values convert to local ones and go through the
 * local setters, which raise the change count that outside caches compare. Reparenting also keeps
 * the scenes' root lists and object ownership in step with the links, and it raises the hierarchy
 * count as well.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

// Objects are deleted by their scene, which detaches them first (or deletes the whole
// scene at once), so a transform never unlinks itself here.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Going under itself or one of its own descendants would close a loop, and the walks up
    // m_parent would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) return;
    // World placement and activity are read while the old parent is still linked; after the relink
    // the same calls would answer for the new one.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();

    if (m_parent) std::erase(m_parent->m_children, this);
    else if (go->scene()) go->scene()->RemoveRoot(go);

    m_parent = parent;
    Scene* target = parent ? parent->gameObject()->scene() : go->scene();
    if (target && target != go->scene()) {
        // Moving under an object of another scene moves the whole subtree there.
        Scene* from = go->scene();
        // Ownership passes object by object from one scene to the other, so the GameObjects stay
        // at their addresses and links within the subtree still hold.
        go->ForEachInTree([&](GameObject* o) {
            target->Adopt(from->Release(o));
            o->m_scene = target;
        });
    }
    if (parent) parent->m_children.push_back(this);
    else if (go->scene()) go->scene()->AddRoot(go);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        // A parent scale of 0 cannot be divided out, so the world value is stored as it is.
        // Otherwise world scale 6 under parent scale 2 gives local 3.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Also counts the scale written straight to m_localScale above, which did not go through
    // SetLocalScale.
    MarkHierarchyChanged();
    // Comes last, when links, scene and placement are settled, and acts only if the new parent
    // changed whether the object is active.
    bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive) go->ActivateTree();
        else go->DeactivateTree();
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[index];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    // Roots are listed as GameObjects, so their transforms are gathered first and one search
    // serves both cases.
    std::vector<Transform*> roots;
    if (m_parent) list = &m_parent->m_children;
    else {
        if (!gameObject()->scene()) return 0;
        for (auto* r : gameObject()->scene()->roots()) roots.push_back(r->transform());
        list = &roots;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent) {
        auto& list = m_parent->m_children;
        std::erase(list, this);
        // The limit is taken after the erase: of 4 children 3 remain, so SetAsLastSibling's huge
        // index becomes 3 and the insert lands at the end.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (Scene* scene = gameObject()->scene()) {
        scene->RemoveRoot(gameObject());
        // AddRoot reads a negative index as "append"; here it means first, as for children.
        scene->AddRoot(gameObject(), std::max(index, 0));
    }
    MarkChanged();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

// Goes down one name at a time: "Body/Arm" finds child "Body", then "Arm" under it. The first
// child of a matching name is taken with no way back, so a later sibling of the same name is not
// searched. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = m_parent; t; t = t->m_parent) p = t->gameObject()->name() + "/" + p;
    return p;
}

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    MarkChanged();
}

Affine2 Transform::LocalToWorld() const {
    Affine2 local = Affine2::TRS(m_localPosition.xy(), m_localRotation, m_localScale.xy());
    return m_parent ? m_parent->LocalToWorld() * local : local;
}

float Transform::WorldScaleZ() const { return m_localScale.z * (m_parent ? m_parent->WorldScaleZ() : 1.0f); }

// The parent's z scale stretches the local z: parent at z 10 with scale 2 and local z 3 gives 16.
float Transform::WorldZ() const {
    return m_parent ? m_parent->WorldZ() + m_parent->WorldScaleZ() * m_localPosition.z : m_localPosition.z;
}

Vector3 Transform::position() const {
    Affine2 m = LocalToWorld();
    return {m.tx, m.ty, WorldZ()};
}

void Transform::SetPosition(Vector3 p) {
    if (!m_parent) {
        SetLocalPosition(p);
        return;
    }
    Vector2 local = m_parent->LocalToWorld().Inverse().Apply(p.xy());
    float sz = m_parent->WorldScaleZ();
    // Undoes WorldZ: a wanted 16 under a parent at 10 with scale 2 stores (16 - 10) / 2 = 3. With
    // a z scale of 0 the value is stored undivided.
    SetLocalPosition({local.x, local.y, sz != 0 ? (p.z - m_parent->WorldZ()) / sz : p.z});
}

// Angles are summed without wrapping, so 350 under a parent turned by 20 reads 370.
float Transform::rotation() const { return m_localRotation + (m_parent ? m_parent->rotation() : 0.0f); }

void Transform::SetRotation(float degrees) { SetLocalRotation(degrees - (m_parent ? m_parent->rotation() : 0.0f)); }

// Multiplies scales axis by axis up the chain and leaves rotation out of it.
Vector3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    Vector3 p = m_parent->lossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = LocalToWorld().Apply(local.xy());
    return {w.x, w.y, WorldZ() + WorldScaleZ() * local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = LocalToWorld().Inverse().Apply(world.xy());
    float sz = WorldScaleZ();
    // With a z scale of 0 every local z lands on the same world z, so 0 is returned.
    return {l.x, l.y, sz != 0 ? (world.z - WorldZ()) / sz : 0.0f};
}

void Transform::CopyPlacementFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    MarkHierarchyChanged();
}

} // namespace eng
