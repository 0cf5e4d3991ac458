#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace eng {

// Place of an object in the hierarchy. The game is 2D: rotation is an angle in degrees
// about the z axis; z of position and scale is carried along for draw order and helpers.
class RectTransform;

class Transform : public Component {
public:
    ~Transform() override;

    // The interface kind of transform, without a dynamic_cast on the paths walked every frame.
    virtual RectTransform* AsRectTransform() { return nullptr; }
    virtual const RectTransform* AsRectTransform() const { return nullptr; }

    Transform* parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by a path of child names separated by "/".
    Transform* Find(std::string_view path) const;
    // Names from the root down to this object, separated by "/".
    std::string Path() const;

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformVector(Vector2 local) const { return LocalToWorld().ApplyVector(local); }

    // Copies position, rotation and scale from another transform; used when a
    // transform is replaced by a derived kind (RectTransform).
    virtual void CopyPlacementFrom(const Transform& other);

    // Rises on every change of any transform; caches of world placement (colliders,
    // layouts) compare it to know when to recompute.
    static uint64_t ChangeCount() { return s_changeCount; }
    // Rises when a transform gets a new parent, a transform is made or destroyed, or an
    // object's transform is replaced: what caches of the tree's shape (layouts) compare.
    static uint64_t HierarchyCount() { return s_hierarchyCount; }

private:
    friend class GameObject;
    friend class Engine;
    static void MarkChanged() { ++s_changeCount; }
    static void MarkHierarchyChanged() {
        ++s_changeCount;
        ++s_hierarchyCount;
    }
    static inline uint64_t s_changeCount = 0;
    static inline uint64_t s_hierarchyCount = 0;
    float WorldZ() const;
    float WorldScaleZ() const;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    float m_localRotation = 0;
    Vector3 m_localScale{1, 1, 1};
};

} // namespace eng
