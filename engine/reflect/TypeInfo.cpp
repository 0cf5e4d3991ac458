/*
 * Answers questions about a type by walking from it towards its root base through base(), which
 * asks the registry anew at each step. The walk ends at a type with no base or with an
 * unregistered one.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/TypeRegistry.h"

namespace eng {

const TypeInfo* TypeInfo::base() const {
    // Resolved on use, so a type may be registered before its base.
    return baseCpp == typeid(void) ? nullptr : TypeRegistry::Find(baseCpp);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, which works because the registry keeps one TypeInfo per C++
    // type.
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (auto* b = base()) out = b->AllFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

} // namespace eng
