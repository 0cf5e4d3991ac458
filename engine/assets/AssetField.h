#pragma once
#include <memory>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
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

} // namespace eng
