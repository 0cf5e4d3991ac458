/*
 * Registers the object model's types, then fills in base types and the members that can be bound
 * by name.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterCoreTypes() {
    TypeRegistry::Register<Component>("Component");
    TypeRegistry::Register<Behaviour>("Behaviour");
    TypeRegistry::Register<Transform>("Transform");
    auto& go = TypeRegistry::Register<GameObject>("GameObject");
    // The checks for empty lists here and below keep a repeated call from adding the same member
    // twice.
    if (go.methods.empty()) TypeBuilder<GameObject>(go).Method("SetActive", &GameObject::SetActive);
    auto& b = const_cast<TypeInfo&>(*TypeRegistry::Get<Behaviour>());
    b.baseCpp = typeid(Component);
    auto& t = const_cast<TypeInfo&>(*TypeRegistry::Get<Transform>());
    t.baseCpp = typeid(Component);
    if (b.fields.empty()) TypeBuilder<Behaviour>(b).Property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

} // namespace eng
