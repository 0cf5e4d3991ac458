/*
 * Builds object trees from JSON, checking keys and types strictly and failing at the first error.
 * BuildObject creates an object, applies its properties and components and recurses into its
 * children; a description with "prefab" goes to BuildNested, which runs a second reader on that
 * file and then lays the outer changes on top. References are resolved through ResolveRef when
 * Finish runs the queued fixups, after the tree stands. The readers share one list of created
 * objects, so Abandon on the outer one also removes what nested ones made.
 */
#include "engine/assets/ObjectReader.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

const char* const kObjectKeys[] = {"name", "active", "position", "rotation", "scale", "tag", "layer", "components", "children", "_id", "_tid"};
// The object keys plus "prefab" and "overrides". A new property has to be added to all three lists
// and get its own branch in ApplyProperties.
const char* const kNestedKeys[] = {"prefab", "overrides", "name", "active", "position", "rotation", "scale", "tag", "layer", "components", "children", "_id", "_tid"};
const char* const kPropertyKeys[] = {"name", "active", "position", "rotation", "scale", "tag", "layer"};

template <size_t N> bool OneOf(const std::string& key, const char* const (&set)[N]) {
    return std::any_of(std::begin(set), std::end(set), [&](const char* k) { return key == k; });
}

// Accepts derived types as well, so asking for a base type gives the first component that is one.
// Components without a registered type are passed over.
Component* FindComponentOfType(GameObject* go, const TypeInfo& type) {
    for (auto& c : go->components()) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        if (t && t->IsA(type)) return c.get();
    }
    return nullptr;
}

} // namespace

ObjectReader::ObjectReader(std::string fileName) { file = std::move(fileName); }

void ObjectReader::Abandon() {
    // Parents stand before their children in the list, and destroying a parent may take the
    // children with it, so each ref is tested before use.
    for (auto& r : *m_created)
        if (r) Engine::Get().DestroyImmediate(r.Get());
    m_created->clear();
}

// Sets the place that errors report. It has to be called again whenever work returns to an object
// after a child or an override, or errors would name the wrong one.
void ObjectReader::Enter(GameObject* go) {
    objectPath = go->transform()->Path();
    field.clear();
}

GameObject* ObjectReader::Build(const Json& desc, Transform* parent) {
    // The scope covers the whole build, so Awake waits until the caller activates the root.
    ConstructionScope scope;
    GameObject* root = BuildObject(desc, parent);
    m_roots = {root};
    return root;
}

std::vector<GameObject*> ObjectReader::BuildRoots(const Json& desc) {
    ConstructionScope scope;
    if (!desc.is_object() || !desc.contains("objects") || !desc["objects"].is_array())
        Fail("a scene is {\"objects\": [...]}");
    // The null put in front marks this reader as a scene reader: ResolveRef tests for it, and the
    // real roots start at index 1, which is why the returned range skips one.
    m_roots.clear();
    // Two or more roots: reference paths start with a root's name.
    m_roots.push_back(nullptr);
    for (auto& o : desc["objects"]) m_roots.push_back(BuildObject(o, nullptr));
    return {m_roots.begin() + 1, m_roots.end()};
}

GameObject* ObjectReader::BuildObject(const Json& desc, Transform* parent) {
    if (!desc.is_object()) Fail("an object must be a JSON object, found " + desc.dump().substr(0, 60));
    if (desc.contains("prefab")) return BuildNested(desc, parent);
    for (auto& [key, value] : desc.items())
        if (!OneOf(key, kObjectKeys)) Fail("unknown key '" + key + "' in an object");
    GameObject* go = GameObject::Create("GameObject", parent);
    // Recorded before anything else can fail, so that Abandon finds the object even if its first
    // property is bad.
    m_created->emplace_back(go);
    Enter(go);
    MapIds(desc, go);
    // Properties come before children and components, so the paths in later errors already use the
    // object's own name.
    ApplyProperties(go, desc, false);
    if (desc.contains("components")) AddComponents(go, desc["components"]);
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) Fail("\"children\" must be a list");
        for (auto& c : desc["children"]) {
            BuildObject(c, go->transform());
            Enter(go);
        }
    }
    return go;
}

GameObject* ObjectReader::BuildNested(const Json& desc, Transform* parent) {
    for (auto& [key, value] : desc.items())
        if (!OneOf(key, kNestedKeys)) Fail("unknown key '" + key + "' beside \"prefab\"");
    if (!desc["prefab"].is_string()) Fail("\"prefab\" must be a path");
    std::string path = desc["prefab"].get<std::string>();
    // The stack holds the prefabs being built around this one. If "a" nests "b" and "b" nests "a"
    // again, the repeated path is found here and the build fails instead of recursing without end.
    if (std::find(m_prefabStack.begin(), m_prefabStack.end(), path) != m_prefabStack.end())
        Fail("prefab '" + path + "' contains itself");
    std::shared_ptr<Prefab> prefab;
    try {
        prefab = Resources::LoadPrefab(path);
    } catch (const LoadError& e) {
        // Rethrown through Fail so that the error also tells where in the outer file the prefab
        // was asked for.
        Fail(std::string("nested prefab: ") + e.what());
    }
    // The nested file's own references are relative to its own root.
    ObjectReader nested(prefab->file().empty() ? path : prefab->file());
    // Sharing the list matters because a nested reader that throws does not clean up after itself;
    // the outer reader's Abandon does.
    nested.m_created = m_created;
    nested.m_prefabStack = m_prefabStack;
    nested.m_prefabStack.push_back(file);
    nested.m_prefabStack.push_back(path);
    GameObject* go = nested.Build(prefab->root(), parent);
    // Finishing here settles the prefab's own references while its objects still have the names
    // from its file. References in the overrides and added components below belong to this reader
    // and resolve from the outer root.
    nested.Finish();
    Enter(go);
    // The ids go into this reader's map, since references by id in the outer description are
    // looked up there.
    MapIds(desc, go);
    ApplyProperties(go, desc, true);
    if (desc.contains("overrides")) ApplyOverrides(go, desc["overrides"]);
    // ApplyOverrides leaves the error place on the last object it changed.
    Enter(go);
    if (desc.contains("components")) AddComponents(go, desc["components"]);
    if (desc.contains("children")) {
        for (auto& c : desc["children"]) {
            BuildObject(c, go->transform());
            Enter(go);
        }
    }
    return go;
}

uint64_t ObjectReader::IdOf(const Json& value) const {
    // Negative numbers and fractions fail here rather than being converted to some other id.
    if (!value.is_number_unsigned()) Fail("an object id must be a whole number, found " + value.dump().substr(0, 60));
    return value.get<uint64_t>();
}

// "_id" stands for the object and "_tid" for its transform, which exists without being listed
// among the components. ResolveRef uses the map to turn an original's id into its copy.
void ObjectReader::MapIds(const Json& desc, GameObject* go) {
    if (desc.contains("_id")) MapClone(IdOf(desc["_id"]), go);
    if (desc.contains("_tid")) MapClone(IdOf(desc["_tid"]), go->transform());
}

// Touches just the keys that are present, so a nested prefab or an override keeps the other values
// it had. The name goes first, and Enter follows it, so errors in the remaining properties show
// the new path.
void ObjectReader::ApplyProperties(GameObject* go, const Json& desc, bool) {
    auto read = [&](const char* key, auto& value) {
        field = key;
        FieldTraits<std::decay_t<decltype(value)>>::Read(value, desc[key], *this);
        field.clear();
    };
    if (desc.contains("name")) {
        std::string n;
        read("name", n);
        go->SetName(n);
        Enter(go);
    }
    if (desc.contains("position")) {
        Vector3 p;
        read("position", p);
        go->transform()->SetLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        float r = 0;
        read("rotation", r);
        go->transform()->SetLocalRotation(r);
    }
    if (desc.contains("scale")) {
        Vector3 s{1, 1, 1};
        // A single number scales x and y alone: 2 becomes (2, 2, 1). A list of two, such as [2,
        // 3], also gets z = 1.
        if (desc["scale"].is_number()) {
            float u = 1;
            read("scale", u);
            s = {u, u, 1};
        } else {
            read("scale", s);
            if (desc["scale"].size() == 2) s.z = 1;
        }
        go->transform()->SetLocalScale(s);
    }
    if (desc.contains("tag")) {
        std::string t;
        read("tag", t);
        go->SetTag(t);
    }
    if (desc.contains("layer")) {
        int l = 0;
        read("layer", l);
        go->SetLayer(l);
    }
    if (desc.contains("active")) {
        bool a = true;
        read("active", a);
        go->SetActive(a);
    }
}

void ObjectReader::AddComponents(GameObject* go, const Json& list) {
    if (!list.is_array()) Fail("\"components\" must be a list");
    for (auto& desc : list) {
        Enter(go);
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            Fail("a component needs a \"type\", found " + desc.dump().substr(0, 60));
        std::string typeName = desc["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent) Fail("unknown component type '" + typeName + "'");
        Component* c = nullptr;
        // An object already has its transform, so an entry of type Transform fills in that one
        // instead of adding another.
        if (type->cpp == typeid(Transform)) c = go->transform();
        else {
            if (!type->create) Fail("component type '" + typeName + "' cannot be created");
            c = go->AddComponent(type->create());
        }
        if (desc.contains("_id")) MapClone(IdOf(desc["_id"]), c);
        ApplyComponentFields(c, *type, desc, true);
    }
}

// Component entries carry "type" and "_id" beside their fields, and skipType passes over them.
// Overrides name the type in the key outside, so there every key must be a field. An unknown key
// fails, which catches misspelled fields.
void ObjectReader::ApplyComponentFields(Object* component, const TypeInfo& type, const Json& desc, bool skipType) {
    for (auto& [key, value] : desc.items()) {
        if (skipType && (key == "type" || key == "_id")) continue;
        field = type.name + "." + key;
        const FieldInfo* f = type.FindField(key);
        if (!f) Fail("no field '" + key + "' in " + type.name);
        f->read(component, value, *this);
    }
    field.clear();
}

void ObjectReader::ApplyOverrides(GameObject* root, const Json& overrides) {
    if (!overrides.is_object()) Fail("\"overrides\" must map object paths to changes");
    for (auto& [path, changes] : overrides.items()) {
        // Paths start at the prefab's root; an empty path or "/" means the root itself.
        Transform* t = (path.empty() || path == "/") ? root->transform() : root->transform()->Find(path);
        if (!t) Fail("override of '" + path + "': no such object in the prefab");
        GameObject* go = t->gameObject();
        Enter(go);
        if (!changes.is_object()) Fail("override of '" + path + "' must be an object");
        Json props = Json::object();
        for (auto& [key, value] : changes.items()) {
            // Property keys are gathered and applied together after the loop, in the fixed order
            // of ApplyProperties, while component keys take effect at once.
            if (OneOf(key, kPropertyKeys)) {
                props[key] = value;
                continue;
            }
            const TypeInfo* type = TypeRegistry::Find(key);
            if (!type || !type->isComponent) Fail("override of '" + path + "': '" + key + "' is neither a property nor a component type");
            // With two components of the same type on an object, an override reaches the first.
            Component* c = type->cpp == typeid(Transform) ? go->transform() : FindComponentOfType(go, *type);
            if (!c) Fail("override of '" + path + "': the object has no " + key);
            ApplyComponentFields(c, *type, value, false);
        }
        ApplyProperties(go, props, false);
    }
}

std::shared_ptr<Asset> ObjectReader::StashedAsset(const Json& desc) {
    const Json& i = desc["stash"];
    // The index must lie inside the stash: {"stash": 2} needs at least three assets.
    if (!i.is_number_unsigned() || i.get<size_t>() >= m_stash.size()) Fail("unknown stashed asset " + desc.dump());
    return m_stash[i.get<size_t>()];
}

// Finds the target in one of two ways: by id, for copies of live objects, or by path and optional
// type, for files. A null reference gives null, but a path that leads nowhere is an error. Path
// lookup needs m_roots, which Build fills after its tree is complete.
Object* ObjectReader::ResolveRef(const Json& desc) {
    if (desc.is_null()) return nullptr;
    if (!desc.is_object()) Fail("a reference must be {\"ref\": path}, found " + desc.dump());
    if (desc.contains("id")) {
        uint64_t id = IdOf(desc["id"]);
        if (auto it = m_clones.find(id); it != m_clones.end()) return it->second;
        // Outside the copied tree: the copy points at the same object as the original.
        return Object::FindById(id);
    }
    if (!desc.contains("ref") || !desc["ref"].is_string()) Fail("a reference must be {\"ref\": path}, found " + desc.dump());
    std::string ref = desc["ref"].get<std::string>();
    std::string path = ref, typeName;
    // Splits at the last colon: "Panel/Button:Image" gives the path "Panel/Button" and the type
    // "Image". Without a colon the reference means the object itself.
    if (size_t colon = ref.rfind(':'); colon != std::string::npos) {
        path = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    GameObject* go = nullptr;
    bool scene = !m_roots.empty() && m_roots.front() == nullptr;
    if (!scene && !m_roots.empty()) {
        Transform* root = m_roots.front()->transform();
        Transform* t = (path.empty() || path == "/") ? root : root->Find(path[0] == '/' ? path.substr(1) : path);
        go = t ? t->gameObject() : nullptr;
    } else if (scene) {
        std::string p = path[0] == '/' ? path.substr(1) : path;
        size_t slash = p.find('/');
        std::string first = p.substr(0, slash);
        // Root names may repeat, so the search goes on past a root that has the right name but
        // lacks the rest of the path. For "Canvas/Panel", each root called "Canvas" is asked for
        // "Panel" until one has it.
        for (size_t i = 1; i < m_roots.size() && !go; ++i) {
            if (m_roots[i]->name() != first) continue;
            Transform* t = slash == std::string::npos ? m_roots[i]->transform() : m_roots[i]->transform()->Find(p.substr(slash + 1));
            go = t ? t->gameObject() : nullptr;
        }
    }
    if (!go) Fail("reference '" + ref + "': no such object");
    if (typeName.empty()) return go;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) Fail("reference '" + ref + "': unknown type '" + typeName + "'");
    // Transform and GameObject are answered directly; other types are searched among the
    // components, where a base type also matches.
    if (type->cpp == typeid(Transform)) return go->transform();
    if (type->cpp == typeid(GameObject)) return go;
    Component* c = FindComponentOfType(go, *type);
    if (!c) Fail("reference '" + ref + "': the object has no " + typeName);
    return c;
}

} // namespace eng
