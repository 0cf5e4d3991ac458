/*
 * Records a class's fields and methods in a TypeInfo as closures that hide the C++ types behind
 * void*, Object, Json and Variant. A Describe function chains the builder calls, and each field or
 * method declared appends one entry. Reading or writing a field later goes through its closure to
 * the FieldTraits of the member's type. A method call goes through its closure to CallWith, which
 * converts the Variants to the parameter types before invoking. Structs with a Describe reuse the
 * same field entries to become JSON objects, nested to any depth.
 */
#pragma once
// Declared with the registry, which needs it; either header may come first.
#include "engine/reflect/TypeRegistry.h"
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routine/Routine.h"

namespace eng {

namespace builder_detail {

template <typename T> struct IsRef : std::false_type {};
template <typename U> struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

// Parses a fixed argument by the method's parameter type P. Pointers and Refs both end up as
// Ref<Object>, the form in which a Variant carries an object; ConvertArg turns it into the exact
// type at call time.
template <typename P> Variant ParseArg(const Json& j, ReadContext& ctx) {
    using D = std::decay_t<P>;
    if constexpr (std::is_pointer_v<D>) {
        using U = std::remove_pointer_t<D>;
        return Ref<Object>(field_detail::ResolveAs(ctx, j, typeid(U), [](Object* x) { return dynamic_cast<U*>(x) != nullptr; }));
    } else if constexpr (IsRef<D>::value) {
        using U = typename IsRef<D>::Target;
        // Resolved at once instead of through FieldTraits<Ref<U>>, whose Read would queue a fixup
        // holding the address of a local that is gone when the fixup runs. Bind is itself called
        // from a fixup, so the objects already exist.
        return Ref<Object>(field_detail::ResolveAs(ctx, j, typeid(U), [](Object* x) { return dynamic_cast<U*>(x) != nullptr; }));
    } else {
        D value{};
        FieldTraits<D>::Read(value, j, ctx);
        return ToVariant(value);
    }
}

// Converts argument i to the decayed parameter type, so a const std::string& parameter yields a
// std::string. A missing or unconvertible argument throws, and the message counts from 1.
template <typename P> std::decay_t<P> ConvertArg(std::span<const Variant> args, size_t i, const std::string& method) {
    std::decay_t<P> out{};
    if (i >= args.size() || !VariantConv<std::decay_t<P>>::From(args[i], out))
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " of " + method + " does not convert (" +
                                    (i < args.size() ? VariantToString(args[i]) : std::string("missing")) + ")");
    return out;
}

} // namespace builder_detail

// Declares the fields and bindable methods of a registered type, next to the class:
//   static void Describe(eng::TypeBuilder<Level_Move>& t) {
//       t.Base<Level>().Field("Bird", &Level_Move::Bird).Method("OnDrop", &Level_Move::OnDrop);
//   }
template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <typename B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the type id is kept, and a second call replaces the first, so a type has at most
        // one base here.
        m_info.baseCpp = typeid(B);
        return *this;
    }

    template <typename M> TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        // The cast from void* adjusts nothing, so `obj` must be the address of the T itself.
        f.read = [member](void* obj, const Json& j, ReadContext& ctx) {
            FieldTraits<M>::Read(static_cast<T*>(obj)->*member, j, ctx);
        };
        f.write = [member](const void* obj, WriteContext& ctx) {
            return FieldTraits<M>::Write(static_cast<const T*>(obj)->*member, ctx);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    // A property with a getter and a setter (when the setter has work to do).
    template <typename V, typename G, typename S> TypeBuilder& Property(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = std::move(name);
        // A value that fails to read throws before the setter runs, so the setter is not called
        // with it.
        f.read = [setter](void* obj, const Json& j, ReadContext& ctx) {
            V value{};
            FieldTraits<V>::Read(value, j, ctx);
            (static_cast<T*>(obj)->*setter)(value);
        };
        f.write = [getter](const void* obj, WriteContext& ctx) {
            return FieldTraits<V>::Write((static_cast<const T*>(obj)->*getter)(), ctx);
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <typename R, typename... A> TypeBuilder& Method(std::string name, R (T::*fn)(A...)) {
        // The lambda hides whether the member function is const, so both overloads share
        // AddMethod. R and A are passed on explicitly because they cannot be deduced from a
        // generic lambda.
        return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) -> R { return (self.*fn)(std::forward<decltype(args)>(args)...); });
    }
    template <typename R, typename... A> TypeBuilder& Method(std::string name, R (T::*fn)(A...) const) {
        return AddMethod<R, A...>(std::move(name), [fn](T& self, auto&&... args) -> R { return (self.*fn)(std::forward<decltype(args)>(args)...); });
    }

    // Tags the method declared last.
    TypeBuilder& Marker(std::string marker) {
        // Without a method declared before it, the marker is dropped.
        if (!m_info.methods.empty()) m_info.methods.back().markers.push_back(std::move(marker));
        return *this;
    }

private:
    template <typename R, typename... A, typename F> TypeBuilder& AddMethod(std::string name, F invoke) {
        static_assert(sizeof...(A) <= 4, "bindable methods take at most four arguments");
        MethodInfo m;
        m.name = name;
        m.arity = sizeof...(A);
        m.returnsRoutine = std::is_same_v<R, Routine>;
        // The branch must be constexpr: taking element 0 of an empty parameter list would not
        // compile. For other arities parseArg stays unset, which is why Bind checks for an arity
        // of 1 first.
        if constexpr (sizeof...(A) == 1) {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            m.parseArg = [](const Json& j, ReadContext& ctx) { return builder_detail::ParseArg<P>(j, ctx); };
        }
        m.call = [invoke, name](Object& obj, std::span<const Variant> args, Routine* routine) {
            // Throws std::bad_cast if the object is not a T.
            T& self = dynamic_cast<T&>(obj);
            CallWith<R, A...>(self, invoke, args, routine, name, std::index_sequence_for<A...>{});
        };
        m_info.methods.push_back(std::move(m));
        return *this;
    }

    template <typename R, typename... A, typename F, size_t... I>
    static void CallWith(T& self, F& invoke, std::span<const Variant> args, Routine* routine, const std::string& name,
                         std::index_sequence<I...>) {
        (void)args;
        (void)name;
        std::tuple<std::decay_t<A>...> converted{builder_detail::ConvertArg<A>(args, I, name)...};
        if constexpr (std::is_same_v<R, Routine>) {
            Routine r = invoke(self, std::get<I>(converted)...);
            // The caller takes over the routine by passing a pointer; with null, the returned
            // object is destroyed at the end of this block.
            if (routine) *routine = std::move(r);
        } else {
            invoke(self, std::get<I>(converted)...);
        }
    }

    // Held by reference, so the TypeInfo must outlive the builder.
    TypeInfo& m_info;
};

namespace registry_detail {
// Declared here so that Info() below can name it.
template <typename T> const TypeInfo& StructInfo();
}

// Plain structs with a Describe (not scene objects) are fields too: a JSON object of
// their fields.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                       registry_detail::HasDescribe<T>::value>> {
    static const TypeInfo& Info() { return registry_detail::StructInfo<T>(); }
    // Fields without a key in the JSON keep the value `out` already has, while an unknown key is
    // an error.
    static void Read(T& out, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) field_detail::TypeMismatch(ctx, "an object", j);
        const TypeInfo& info = Info();
        std::string outer = ctx.field;
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = info.FindField(key);
            // Set before the check and the read, so that errors and queued fixups carry the full
            // path: key "x" inside field "Size" is reported as "Size.x".
            ctx.field = outer + "." + key;
            if (!f) ctx.Fail("no field '" + key + "' in " + info.name);
            f->read(&out, value, ctx);
        }
        // Restored so that whatever the caller reads next is not reported under the last key.
        ctx.field = outer;
    }
    static Json Write(const T& v, WriteContext& ctx) {
        // Starts as an object, so a struct without fields is written as {} and not null, which
        // Read would refuse.
        Json o = Json::object();
        for (auto* f : Info().AllFields()) o[f->name] = f->write(&v, ctx);
        return o;
    }
};

} // namespace eng
