#pragma once
#include <memory>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// An asset field is its path in the scene: "sprites/levels/rabbit.svg", "emoji:🐰".
// A missing asset is an error of the scene that names it.
template <typename T> struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return;
        if (j.is_object() && j.contains("stash")) {
            out = std::dynamic_pointer_cast<T>(ctx.StashedAsset(j));
            return;
        }
        if (!j.is_string()) field_detail::TypeMismatch(ctx, "an asset path", j);
        out = Resources::Load<T>(j.get<std::string>());
        if (!out) ctx.Fail("asset '" + j.get<std::string>() + "' not found or not a " + TypeRegistry::NameOf(typeid(T)));
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) { return ctx.WriteAsset(v); }
};

// An asset the game can run without (a table of translated texts): a missing one is logged
// with the scene, object and field and leaves the field empty, where a plain asset field
// stops the scene from loading.
template <typename T> struct OptionalAsset {
    std::shared_ptr<T> asset;

    OptionalAsset() = default;
    OptionalAsset(std::shared_ptr<T> a) : asset(std::move(a)) {}
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <typename T> struct FieldTraits<OptionalAsset<T>> {
    static void Read(OptionalAsset<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_string()) {
            out.asset = Resources::Load<T>(j.get<std::string>());
            if (!out.asset) Log::Error(ctx.Where(), ": asset '", j.get<std::string>(), "' is missing; the game goes on without it");
            return;
        }
        FieldTraits<std::shared_ptr<T>>::Read(out.asset, j, ctx);
    }
    static Json Write(const OptionalAsset<T>& v, WriteContext& ctx) { return ctx.WriteAsset(v.asset); }
};

} // namespace eng
