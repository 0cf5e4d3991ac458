#pragma once
#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/reflect/EnumTable.h"
#include "engine/reflect/SerializeContext.h"

namespace eng {

class GameObject;
class Component;

// How a field of type T is read from and written to JSON. Specialised for every kind of
// field a component can have: numbers, bools, strings, enums (by name), vectors, colours,
// references, lists, fixed arrays, plain structs with Describe, events and assets.
template <typename T, typename = void> struct FieldTraits {
    static_assert(sizeof(T) == 0, "no FieldTraits for this field type");
};

namespace field_detail {
[[noreturn]] void TypeMismatch(ReadContext& ctx, const char* expected, const Json& j);
[[noreturn]] void OutOfRange(ReadContext& ctx, const Json& j);
// Whether an integer value lies within min..max.
bool Fits(const Json& j, long long min, unsigned long long max);
// The largest magnitude an authored number may have: far beyond any position, size or time
// of the game, and far below what makes physics or layout overflow.
constexpr double kMaxNumber = 1e7;
// A finite number within +-kMaxNumber.
float Number(const Json& j, ReadContext& ctx);
Color ParseColor(const Json& j, ReadContext& ctx);
Json WriteColor(Color c);
// Resolves a reference value to an object of the wanted kind (a game object stands for
// its components and a component for its game object).
Object* ResolveAs(ReadContext& ctx, const Json& desc, const std::type_info& wanted, bool (*isA)(Object*));
} // namespace field_detail

template <> struct FieldTraits<bool> {
    static void Read(bool& out, const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) field_detail::TypeMismatch(ctx, "a bool", j);
        out = j.get<bool>();
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <typename T> struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const Json& j, ReadContext& ctx) {
        if (!j.is_number_integer()) field_detail::TypeMismatch(ctx, "an integer", j);
        if (!field_detail::Fits(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
            field_detail::OutOfRange(ctx, j);
        out = j.get<T>();
    }
    static Json Write(T v, WriteContext&) { return v; }
};

template <typename T> struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const Json& j, ReadContext& ctx) { out = static_cast<T>(field_detail::Number(j, ctx)); }
    static Json Write(T v, WriteContext&) { return v; }
};

template <> struct FieldTraits<std::string> {
    static void Read(std::string& out, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) field_detail::TypeMismatch(ctx, "a string", j);
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <typename E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& j, ReadContext& ctx) {
        if (j.is_number_integer()) {
            if (!field_detail::Fits(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) ||
                (!EnumTable<E>::Empty() && EnumTable<E>::Name(static_cast<E>(j.get<int>())).empty()))
                ctx.Fail("unknown value " + j.dump() + " for " + EnumTable<E>::Describe());
            out = static_cast<E>(j.get<int>());
            return;
        }
        if (!j.is_string()) field_detail::TypeMismatch(ctx, "an enum name", j);
        auto v = EnumTable<E>::Parse(j.get<std::string>());
        if (!v) ctx.Fail("unknown value '" + j.get<std::string>() + "' for " + EnumTable<E>::Describe());
        out = *v;
    }
    static Json Write(E v, WriteContext&) {
        auto name = EnumTable<E>::Name(v);
        return name.empty() ? Json(static_cast<int>(v)) : Json(name);
    }
};

template <> struct FieldTraits<Vector2> {
    static void Read(Vector2& out, const Json& j, ReadContext& ctx) {
        if (j.is_array() && j.size() == 2) out = {field_detail::Number(j[0], ctx), field_detail::Number(j[1], ctx)};
        else if (j.is_object() && j.contains("x") && j.contains("y")) out = {field_detail::Number(j["x"], ctx), field_detail::Number(j["y"], ctx)};
        else field_detail::TypeMismatch(ctx, "a 2D vector [x, y]", j);
    }
    static Json Write(Vector2 v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <> struct FieldTraits<Vector3> {
    static void Read(Vector3& out, const Json& j, ReadContext& ctx) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3))
            out = {field_detail::Number(j[0], ctx), field_detail::Number(j[1], ctx), j.size() == 3 ? field_detail::Number(j[2], ctx) : 0.0f};
        else field_detail::TypeMismatch(ctx, "a vector [x, y, z]", j);
    }
    static Json Write(Vector3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldTraits<Color> {
    static void Read(Color& out, const Json& j, ReadContext& ctx) { out = field_detail::ParseColor(j, ctx); }
    static Json Write(Color c, WriteContext&) { return field_detail::WriteColor(c); }
};

// {"ref": "Child/Grandchild:Type"} relative to the prefab root, "/" for the root, or null.
template <typename U> struct FieldTraits<Ref<U>> {
    static void Read(Ref<U>& out, const Json& j, ReadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return;
        if (!j.is_object() || !(j.contains("ref") || j.contains("id"))) field_detail::TypeMismatch(ctx, "a reference {\"ref\": path}", j);
        // The field lives in a component that outlives the read, so its address is stable.
        ctx.Defer([&out, desc = j](ReadContext& c) {
            Object* o = field_detail::ResolveAs(c, desc, typeid(U), [](Object* x) { return dynamic_cast<U*>(x) != nullptr; });
            out = Ref<U>(dynamic_cast<U*>(o));
        });
    }
    static Json Write(const Ref<U>& v, WriteContext& ctx) { return ctx.WriteRef(v.Get()); }
};

template <typename T> struct FieldTraits<std::vector<T>> {
    static void Read(std::vector<T>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) field_detail::TypeMismatch(ctx, "a list", j);
        // Sized first: deferred reference fixups keep the address of each element.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(out[i], j[i], ctx);
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
};

// A list of flags: std::vector<bool> hands out proxies, not bool&, so it is read element
// by element rather than through the list above.
template <> struct FieldTraits<std::vector<bool>> {
    static void Read(std::vector<bool>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) field_detail::TypeMismatch(ctx, "a list", j);
        out.clear();
        for (const Json& e : j) {
            bool b = false;
            FieldTraits<bool>::Read(b, e, ctx);
            out.push_back(b);
        }
    }
    static Json Write(const std::vector<bool>& v, WriteContext&) {
        Json a = Json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

template <typename T, size_t N> struct FieldTraits<std::array<T, N>> {
    static void Read(std::array<T, N>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) field_detail::TypeMismatch(ctx, ("a list of " + std::to_string(N)).c_str(), j);
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Read(out[i], j[i], ctx);
    }
    static Json Write(const std::array<T, N>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
};

} // namespace eng

#include "engine/reflect/Variant.h"

namespace eng {

// A loosely typed value: scalars, strings and 2D/3D vectors as written.
template <> struct FieldTraits<Variant> {
    static void Read(Variant& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) out = std::monostate{};
        else if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) {
            if (!field_detail::Fits(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                field_detail::OutOfRange(ctx, j);
            out = j.get<int>();
        } else if (j.is_number()) out = field_detail::Number(j, ctx);
        else if (j.is_string()) out = j.get<std::string>();
        else if (j.is_array() && j.size() == 2) out = Vector2(field_detail::Number(j[0], ctx), field_detail::Number(j[1], ctx));
        else if (j.is_array() && j.size() == 3)
            out = Vector3(field_detail::Number(j[0], ctx), field_detail::Number(j[1], ctx), field_detail::Number(j[2], ctx));
        else field_detail::TypeMismatch(ctx, "a plain value", j);
    }
    static Json Write(const Variant& v, WriteContext& ctx) {
        return std::visit(
            [&](auto& x) -> Json {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::monostate>) return nullptr;
                else if constexpr (std::is_same_v<X, Vector2>) return Json::array({x.x, x.y});
                else if constexpr (std::is_same_v<X, Vector3>) return Json::array({x.x, x.y, x.z});
                else if constexpr (std::is_same_v<X, Color>) return field_detail::WriteColor(x);
                else if constexpr (std::is_same_v<X, Ref<Object>>) return ctx.WriteRef(x.Get());
                else return x;
            },
            v);
    }
};

} // namespace eng
