#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/SerializeContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng::test {

// Reads fields of components in a live tree, resolving {"ref": "A/B:Type"} from the
// tree's root ("/" is the root itself), the way scene files name their objects.
class TreeReadContext : public ReadContext {
public:
    explicit TreeReadContext(GameObject* root, std::string fileName = "test/Tree.json") : m_root(root) {
        file = std::move(fileName);
    }

    Object* ResolveRef(const Json& desc) override {
        if (desc.is_null()) return nullptr;
        if (!desc.is_object() || !desc.contains("ref") || !desc["ref"].is_string()) Fail("bad reference " + desc.dump());
        std::string ref = desc["ref"].get<std::string>(), path = ref, typeName;
        if (size_t colon = ref.rfind(':'); colon != std::string::npos) {
            path = ref.substr(0, colon);
            typeName = ref.substr(colon + 1);
        }
        Transform* t = path.empty() || path == "/" ? m_root->transform() : m_root->transform()->Find(path);
        if (!t) Fail("reference '" + ref + "': no such object");
        if (typeName.empty()) return t->gameObject();
        const TypeInfo* wanted = TypeRegistry::Find(typeName);
        for (auto& c : t->gameObject()->components())
            if (const TypeInfo* type = TypeRegistry::Of(*c); type && wanted && type->IsA(*wanted)) return c.get();
        Fail("reference '" + ref + "': the object has no " + typeName);
    }

    // Reads each member of `fields` into the component's field of that name, as a scene
    // reader does, then resolves the references.
    void ReadInto(Component& c, const Json& fields) {
        const TypeInfo* type = TypeRegistry::Of(c);
        objectPath = c.transform()->Path();
        for (auto& [key, value] : fields.items()) {
            field = type->name + "." + key;
            const FieldInfo* f = type->FindField(key);
            if (!f) Fail("no field '" + key + "' in " + type->name);
            f->read(static_cast<Object*>(&c), value, *this);
        }
        field.clear();
        RunFixups();
    }

private:
    GameObject* m_root;
};

} // namespace eng::test
