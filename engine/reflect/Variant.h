/*
 * Defines the value type that arguments travel in when a method is called by name, and the rules
 * for converting to and from it. Each VariantConv specialization pairs To, which wraps a C++
 * value, with From, which reports whether the held value fits the wanted type. From writes `out`
 * only when it succeeds, so a refused argument leaves the caller's value as it was. The
 * specializations build on each other: enums go through int, and object pointers go through Ref.
 */
#pragma once
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace eng {

class GameObject;

// A value passed to a method called by name: event arguments, fixed listener arguments,
// messages and delayed calls.
using Variant = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, Ref<Object>>;

std::string VariantToString(const Variant& v);

namespace variant_detail {
Object* AsObject(const Variant& v);
// A game object stands for its components (and the other way round) when a method
// wants one and is handed the other.
Object* Adapt(Object* obj, const std::type_info& wanted, bool (*isA)(Object*));
} // namespace variant_detail

// Conversion of one parameter or argument type to and from Variant.
template <typename T, typename = void> struct VariantConv;

// Accepts a bool or an int, where any non-zero number is true; a float is refused.
template <> struct VariantConv<bool> {
    static bool From(const Variant& v, bool& out) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
        if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
        return false;
    }
    static Variant To(bool v) { return v; }
};

// Covers the integer types other than bool, which has its own specialization and would otherwise
// match twice. A float loses its fraction towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
template <typename T> struct VariantConv<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool From(const Variant& v, T& out) {
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<T>(*i), true;
        if (auto* f = std::get_if<float>(&v)) return out = static_cast<T>(*f), true;
        if (auto* b = std::get_if<bool>(&v)) return out = static_cast<T>(*b), true;
        return false;
    }
    static Variant To(T v) { return static_cast<int>(v); }
};

// An enum travels as its int value and accepts whatever an int parameter accepts: 1, 1.0f and true
// all give the enumerator whose value is 1.
template <typename T> struct VariantConv<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool From(const Variant& v, T& out) {
        int i = 0;
        if (!VariantConv<int>::From(v, i)) return false;
        out = static_cast<T>(i);
        return true;
    }
    static Variant To(T v) { return static_cast<int>(v); }
};

// Unlike the integer case, a bool is refused here. A double is carried as a float, so it comes
// back with float precision.
template <typename T> struct VariantConv<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool From(const Variant& v, T& out) {
        if (auto* f = std::get_if<float>(&v)) return out = static_cast<T>(*f), true;
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<T>(*i), true;
        return false;
    }
    static Variant To(T v) { return static_cast<float>(v); }
};

// Only a held string converts; numbers are not formatted into text.
template <> struct VariantConv<std::string> {
    static bool From(const Variant& v, std::string& out) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
        return false;
    }
    static Variant To(const std::string& v) { return v; }
};

template <> struct VariantConv<Vector2> {
    static bool From(const Variant& v, Vector2& out) {
        if (auto* p = std::get_if<Vector2>(&v)) return out = *p, true;
        // The two vector types stand in for each other; going from three components to two drops
        // z.
        if (auto* p = std::get_if<Vector3>(&v)) return out = p->xy(), true;
        return false;
    }
    static Variant To(Vector2 v) { return v; }
};

template <> struct VariantConv<Vector3> {
    static bool From(const Variant& v, Vector3& out) {
        if (auto* p = std::get_if<Vector3>(&v)) return out = *p, true;
        if (auto* p = std::get_if<Vector2>(&v)) return out = Vector3(*p), true;
        return false;
    }
    static Variant To(Vector3 v) { return v; }
};

template <> struct VariantConv<Color> {
    static bool From(const Variant& v, Color& out) {
        if (auto* p = std::get_if<Color>(&v)) return out = *p, true;
        return false;
    }
    static Variant To(Color v) { return v; }
};

template <typename U> struct VariantConv<Ref<U>> {
    static bool From(const Variant& v, Ref<U>& out) {
        // No value at all counts as a null reference.
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        Object* o = variant_detail::AsObject(v);
        // AsObject gives null both for an empty reference and for a value of another kind. The
        // first is a valid null argument; the second, such as an int, is a mismatch and fails.
        if (!o) return std::holds_alternative<Ref<Object>>(v) ? (out = nullptr, true) : false;
        o = variant_detail::Adapt(o, typeid(U), [](Object* x) { return dynamic_cast<U*>(x) != nullptr; });
        // There is an object, but neither it nor anything related to it is a U. That fails instead
        // of passing null, so the caller can tell a wrong object from an empty reference.
        if (!o) return false;
        out = Ref<U>(dynamic_cast<U*>(o));
        return true;
    }
    static Variant To(const Ref<U>& v) { return Ref<Object>(static_cast<Object*>(v.Get())); }
};

// Uses the Ref conversion, so a raw pointer parameter follows the same rules: null is accepted,
// and a component or game object is exchanged for the wanted type.
template <typename U> struct VariantConv<U*, std::enable_if_t<std::is_base_of_v<Object, U>>> {
    static bool From(const Variant& v, U*& out) {
        Ref<U> r;
        if (!VariantConv<Ref<U>>::From(v, r)) return false;
        out = r.Get();
        return true;
    }
    static Variant To(U* v) { return Ref<Object>(static_cast<Object*>(v)); }
};

// A parameter of type Variant takes any argument as it is.
template <> struct VariantConv<Variant> {
    static bool From(const Variant& v, Variant& out) { return out = v, true; }
    static Variant To(const Variant& v) { return v; }
};

// The primary template has no definition, so a type without a specialization fails to compile.
// That includes a string literal, which decays to a char pointer and must be wrapped in
// std::string first.
template <typename T> Variant ToVariant(const T& v) { return VariantConv<std::decay_t<T>>::To(v); }

} // namespace eng
