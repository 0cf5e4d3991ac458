/*
 * Turns a Variant into readable text and finds the object a reference argument really means. The
 * conversions in the header call AsObject to take the reference out, then Adapt to exchange it for
 * a related object of the wanted type.
 */
#include "engine/reflect/Variant.h"

#include <sstream>

#include "engine/core/GameObject.h"

namespace eng {

std::string VariantToString(const Variant& v) {
    std::ostringstream out;
    std::visit(
        [&](auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) out << "none";
            else if constexpr (std::is_same_v<X, bool>) out << (x ? "true" : "false");
            else if constexpr (std::is_same_v<X, std::string>) out << '"' << x << '"';
            else if constexpr (std::is_same_v<X, Vector2>) out << "(" << x.x << ", " << x.y << ")";
            else if constexpr (std::is_same_v<X, Vector3>) out << "(" << x.x << ", " << x.y << ", " << x.z << ")";
            else if constexpr (std::is_same_v<X, Color>) out << "rgba(" << x.r << ", " << x.g << ", " << x.b << ", " << x.a << ")";
            else if constexpr (std::is_same_v<X, Ref<Object>>) out << (x ? "object '" + x->name() + "'" : std::string("empty reference"));
            else out << x;
        },
        v);
    return out.str();
}

namespace variant_detail {

// Null means either that no reference is held or that it is empty; VariantConv<Ref<U>> checks the
// held type to tell the two apart.
Object* AsObject(const Variant& v) {
    if (auto* r = std::get_if<Ref<Object>>(&v)) return r->Get();
    return nullptr;
}

// Tries the object itself, then the game object it belongs to, then that game object's components
// in order, where the first match wins. A component can therefore stand in for a sibling: both are
// reached through the game object they share.
Object* Adapt(Object* obj, const std::type_info& wanted, bool (*isA)(Object*)) {
    if (!obj) return nullptr;
    if (isA(obj)) return obj;
    if (wanted == typeid(GameObject)) {
        if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject();
        return nullptr;
    }
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (isA(c.get())) return c.get();
    return nullptr;
}

} // namespace variant_detail
} // namespace eng
