/*
 * Walks an object tree depth first and turns it into JSON: WriteObject emits one object with its
 * components' fields, then calls itself for the children. The writer passes itself to the field
 * writers as their context, which gives them WriteRef and WriteAsset for values that point
 * elsewhere. The mode set at construction decides how ids, references and assets come out. In Copy
 * mode the result is complete only together with stash().
 */
#include "engine/assets/ObjectWriter.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

Json ObjectWriter::Write() { return WriteObject(m_root); }

Json ObjectWriter::WriteObject(GameObject* go) {
    Json j = Json::object();
    j["name"] = go->name();
    if (m_mode == Mode::Copy) {
        j["_id"] = go->InstanceId();
        // The plain Transform is skipped in the component list below, so its id has to be kept
        // here.
        j["_tid"] = go->transform()->InstanceId();
    }
    // From here on, values equal to the default are left out: an untouched object yields little
    // more than its name.
    if (!go->activeSelf()) j["active"] = false;
    Transform* t = go->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    if (p != Vector3::Zero()) j["position"] = Json::array({p.x, p.y, p.z});
    if (t->localRotation() != 0) j["rotation"] = t->localRotation();
    if (s != Vector3::One()) j["scale"] = Json::array({s.x, s.y, s.z});
    if (go->tag() != "Untagged") j["tag"] = go->tag();
    if (go->layer() != 0) j["layer"] = go->layer();
    Json comps = Json::array();
    for (auto& c : go->components()) {
        const TypeInfo* type = TypeRegistry::Of(*c);
        // A plain Transform is already covered by position, rotation and scale; a registered type
        // derived from it is still listed.
        if (c.get() == t && (!type || type->cpp == typeid(Transform))) continue;
        if (!type) throw LoadError("'" + t->Path() + "' has a component of an unregistered type (" + TypeRegistry::NameOf(typeid(*c)) + ")");
        Json cj = {{"type", type->name}};
        if (m_mode == Mode::Copy) cj["_id"] = c->InstanceId();
        for (auto* f : type->AllFields()) cj[f->name] = f->write(c.get(), *this);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    if (t->childCount() > 0) {
        Json kids = Json::array();
        for (auto* child : t->children()) kids.push_back(WriteObject(child->gameObject()));
        j["children"] = std::move(kids);
    }
    return j;
}

Json ObjectWriter::WriteAsset(const std::shared_ptr<Asset>& asset) {
    if (m_mode != Mode::Copy || !asset) return WriteContext::WriteAsset(asset);
    // The JSON holds just the index, so the first asset becomes {"stash": 0}.
    m_stash.push_back(asset);
    return {{"stash", m_stash.size() - 1}};
}

Json ObjectWriter::WriteRef(const Object* target) {
    if (!target) return nullptr;
    if (m_mode == Mode::Copy) return {{"id", target->InstanceId()}};
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* comp = go ? nullptr : dynamic_cast<const Component*>(target);
    if (comp) go = comp->gameObject();
    if (!go || !go->transform()->IsChildOf(m_root->transform())) {
        Log::Warning("Reference to '", target->name(), "' outside of '", m_root->name(), "' is not written");
        return nullptr;
    }
    std::string path;
    // Climbs from the target and prepends names: for root/A/B the path grows from "B" to "A/B".
    // The IsChildOf test above guarantees that the climb meets the root.
    for (const Transform* t = go->transform(); t != m_root->transform(); t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    if (path.empty()) path = "/";
    if (comp) {
        const TypeInfo* type = TypeRegistry::Of(*comp);
        path += ":" + (type ? type->name : TypeRegistry::NameOf(typeid(*comp)));
    }
    return {{"ref", path}};
}

} // namespace eng
