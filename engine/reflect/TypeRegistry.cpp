/*
 * Holds the process-wide table of described types and calls methods through it by name. Types
 * enter through Add and are looked up by registered name or by C++ type. CallMethod builds on both
 * steps: it finds the object's type, searches that type and its bases for the method, then runs
 * the stored call.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// `types` owns the entries. Both maps hold plain pointers, which stay valid while the vector grows
// because each entry has its own allocation.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = Reg();
    TypeInfo* raw = info.get();
    r.byName[raw->name] = raw;
    r.byType[raw->cpp] = raw;
    r.types.push_back(std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const std::type_info& type) {
    if (auto* info = Find(std::type_index(type))) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// typeid gives the object's dynamic type, so an unregistered subclass yields null even when its
// base is registered.
const TypeInfo* TypeRegistry::Of(const Object& obj) { return Find(typeid(obj)); }

bool TypeRegistry::CallMethod(Object& obj, std::string_view method, std::span<const Variant> args) {
    const TypeInfo* type = Of(obj);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) return false;
    if (m->returnsRoutine) {
        // The call moves its result into `r`. For an object that is not a Behaviour the routine is
        // dropped at the end of this block, and the result is still true.
        Routine r;
        m->call(obj, args, &r);
        if (auto* b = dynamic_cast<Behaviour*>(&obj)) b->StartRoutine(std::move(r), m->name);
    } else {
        m->call(obj, args, nullptr);
    }
    return true;
}

} // namespace eng
