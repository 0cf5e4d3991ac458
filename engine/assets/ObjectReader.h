#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/SerializeContext.h"

namespace eng {

class GameObject;
class Transform;

// Builds object trees from their JSON form:
//   {"name", "active", "position", "rotation", "scale", "tag", "layer",
//    "components": [{"type": "...", field: value}], "children": [...]}
// or a nested prefab with overrides:
//   {"prefab": "path", "name"..., "overrides": {"Child/Path": {"active": false,
//    "SpriteRenderer": {field: value}}}, "components": [...], "children": [...]}
// References are {"ref": "Child/Path:Type"} from the root of the file ("/" is the root;
// in a scene the first name is a root object). Objects are built without Awake; the
// caller activates the finished tree.
class ObjectReader : public ReadContext {
public:
    explicit ObjectReader(std::string file);

    GameObject* Build(const Json& desc, Transform* parent);
    // A scene: {"objects": [...]} built at the roots of the active scene.
    std::vector<GameObject*> BuildRoots(const Json& desc);
    // Runs the queued reference fixups; call once after the last Build.
    void Finish() { RunFixups(); }
    // Removes what a failed build left behind.
    void Abandon();

    // Copies of live objects map the original's instance id to the copy.
    void MapClone(uint64_t originalId, Object* copy) { m_clones[originalId] = copy; }

    Object* ResolveRef(const Json& desc) override;
    std::shared_ptr<Asset> StashedAsset(const Json& desc) override;
    void SetStash(std::vector<std::shared_ptr<Asset>> stash) { m_stash = std::move(stash); }

private:
    GameObject* BuildObject(const Json& desc, Transform* parent);
    GameObject* BuildNested(const Json& desc, Transform* parent);
    void ApplyProperties(GameObject* go, const Json& desc, bool nestedRoot);
    void AddComponents(GameObject* go, const Json& list);
    void ApplyComponentFields(Object* component, const struct TypeInfo& type, const Json& desc, bool skipType);
    void ApplyOverrides(GameObject* root, const Json& overrides);
    void Enter(GameObject* go);
    void MapIds(const Json& desc, GameObject* go);
    uint64_t IdOf(const Json& value) const;

    std::vector<GameObject*> m_roots;
    // Shared with nested readers, so a failed build can remove everything it made.
    std::shared_ptr<std::vector<Ref<GameObject>>> m_created = std::make_shared<std::vector<Ref<GameObject>>>();
    std::vector<std::string> m_prefabStack;
    std::unordered_map<uint64_t, Object*> m_clones;
    std::vector<std::shared_ptr<Asset>> m_stash;
};

} // namespace eng
