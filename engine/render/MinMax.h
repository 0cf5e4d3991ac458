#pragma once
#include "engine/core/Random.h"
#include "engine/reflect/FieldTraits.h"

namespace eng {

// A value drawn uniformly from [min, max] each time it is used (a constant when equal).
// Scenes write a number, [min, max] or {"min": a, "max": b}.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const MinMax&) const = default;
    float Sample() const { return min == max ? min : Random::Range(min, max); }
};

template <> struct FieldTraits<MinMax> {
    static void Read(MinMax& out, const Json& j, ReadContext& ctx) {
        if (j.is_number()) out = MinMax(field_detail::Number(j, ctx));
        else if (j.is_array() && j.size() == 2) out = {field_detail::Number(j[0], ctx), field_detail::Number(j[1], ctx)};
        else if (j.is_object() && j.contains("min") && j.contains("max")) out = {field_detail::Number(j["min"], ctx), field_detail::Number(j["max"], ctx)};
        else field_detail::TypeMismatch(ctx, "a number or a range [min, max]", j);
    }
    static Json Write(MinMax v, WriteContext&) { return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max}); }
};

} // namespace eng
