#pragma once
#include <vector>

namespace eng {
class GameObject;
class RectTransform;
class Transform;
} // namespace eng

// Helpers on scene nodes.
class TransformExtension {
public:
    static void DestroyChildren(eng::Transform* node);
    // The root and all its descendants, depth first: the last child's subtree is listed
    // before the earlier children's.
    static std::vector<eng::Transform*> GetAllChildren(eng::Transform* root);
    static void MatchLocal(eng::Transform* node, const eng::Transform* other);
    // Changes the object only when its own active flag differs.
    static void SetObjActive(eng::GameObject* obj, bool active);

    static void SetWorldX(eng::Transform* t, float x);
    static void SetWorldY(eng::Transform* t, float y);
    static void SetWorldZ(eng::Transform* t, float z);
    static void SetLocalX(eng::Transform* t, float x);
    static void SetLocalY(eng::Transform* t, float y);
    static void SetLocalZ(eng::Transform* t, float z);
    static void SetScaleX(eng::Transform* t, float x);
    static void SetScaleY(eng::Transform* t, float y);
    static void SetScaleZ(eng::Transform* t, float z);
    static void SetLocalXOffset(eng::Transform* t, float dx);
    static void SetLocalYOffset(eng::Transform* t, float dy);
    static void SetLocalZOffset(eng::Transform* t, float dz);
    static void SetWorldYOffset(eng::Transform* t, float dy);
    static void SetAnchoredPosY(eng::RectTransform* t, float y);
    static void SetAnchoredPosYOffset(eng::RectTransform* t, float dy);
};
