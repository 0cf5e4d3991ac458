#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/SerializeContext.h"
#include "engine/reflect/Variant.h"

namespace eng {

class Component;
class Routine;

struct FieldInfo {
    std::string name;
    std::function<void(void* obj, const Json& j, ReadContext& ctx)> read;
    std::function<Json(const void* obj, WriteContext& ctx)> write;
};

// A method that scenes, events, messages and delayed calls can reach by name.
struct MethodInfo {
    std::string name;
    int arity = 0;
    bool returnsRoutine = false;
    // Tags that game code attaches to methods and looks up later (e.g. the events a
    // method listens to). The registry gives them no meaning.
    std::vector<std::string> markers;
    // Parses a fixed listener argument from JSON into the parameter's type.
    std::function<Variant(const Json& j, ReadContext& ctx)> parseArg;
    // Calls the method; a Routine result is moved into `routine` when it is not null.
    // Throws std::invalid_argument when an argument does not convert.
    std::function<void(Object& obj, std::span<const Variant> args, Routine* routine)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cpp = typeid(void);
    std::type_index baseCpp = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;
    // Scene-independent objects with fields (an animation state's behaviours).
    std::function<std::unique_ptr<Object>()> createObject;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* base() const;
    bool IsA(const TypeInfo& other) const;
    // Own fields and methods first, then the bases'.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // Every field, base class fields first (the order scenes are written in).
    std::vector<const FieldInfo*> AllFields() const;
};

} // namespace eng
