#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

template <typename T> class TypeBuilder;

namespace registry_detail {
template <typename T, typename = void> struct HasDescribe : std::false_type {};
template <typename T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
template <typename T> const TypeInfo& StructInfo();
} // namespace registry_detail

// Every type that scenes can name: components by type name, plain structs used as
// fields. Each module registers its types explicitly from one function (static
// libraries would drop self-registering objects).
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <typename T> static const TypeInfo* Get() { return Find(typeid(T)); }

    template <typename T> static TypeInfo& Register(std::string name);
    static const TypeInfo* Of(const Object& obj);
    // The registered name of a C++ type, or its demangled name when unregistered.
    static std::string NameOf(const std::type_info& type);

    // Calls a bindable method by name. Returns false when the object has no such method;
    // a returned Routine is started on the object when it is a Behaviour.
    static bool CallMethod(Object& obj, std::string_view method, std::span<const Variant> args);

private:
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

} // namespace eng

#include "engine/reflect/TypeBuilder.h"

namespace eng {

template <typename T> TypeInfo& TypeRegistry::Register(std::string name) {
    if (auto* existing = Find(typeid(T))) return const_cast<TypeInfo&>(*existing);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cpp = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createObject = [] { return std::unique_ptr<Object>(new T()); };
    }
    TypeInfo& added = Add(std::move(info));
    if constexpr (registry_detail::HasDescribe<T>::value) {
        TypeBuilder<T> builder(added);
        T::Describe(builder);
    }
    return added;
}

template <typename T> const TypeInfo& registry_detail::StructInfo() {
    if (auto* info = TypeRegistry::Find(typeid(T))) return *info;
    return TypeRegistry::Register<T>(typeid(T).name());
}

} // namespace eng
