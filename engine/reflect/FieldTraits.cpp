/*
 * Holds the checks and conversions that the FieldTraits templates share. Numbers, colours and
 * references come in as JSON and either leave as a valid engine value or end in ctx.Fail, which
 * throws with the location of the field being read. The two error helpers therefore do not return,
 * and the code after a call to them can rely on the check having passed.
 */
#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng::field_detail {

void TypeMismatch(ReadContext& ctx, const char* expected, const Json& j) {
    std::string found = j.dump();
    // A dump of 61 characters or more is cut to 57 plus three dots, 60 in all.
    if (found.size() > 60) found = found.substr(0, 57) + "...";
    ctx.Fail(std::string("expected ") + expected + ", found " + found);
}

void OutOfRange(ReadContext& ctx, const Json& j) { ctx.Fail("the number " + j.dump() + " is out of range"); }

bool Fits(const Json& j, long long min, unsigned long long max) {
    // Values stored as unsigned are compared as such, because one above the long long maximum
    // would not survive the signed read below. `min` is not looked at here, so it must not be
    // above zero.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= max;
    const long long v = j.get<long long>();
    // The v < 0 test keeps a negative number from being cast to a huge unsigned one: -1 in
    // -128..127 passes, while in 0..255 it already fails against min.
    return v >= min && (v < 0 || static_cast<unsigned long long>(v) <= max);
}

float Number(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) TypeMismatch(ctx, "a number", j);
    const double v = j.get<double>();
    // Checked as a double, before narrowing: 10000000 passes and 10000001 fails.
    if (!std::isfinite(v) || std::fabs(v) > kMaxNumber)
        ctx.Fail("the number " + j.dump() + " is not within +-" + std::to_string(static_cast<long long>(kMaxNumber)));
    return static_cast<float>(v);
}

// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels in [0, 1].
Color ParseColor(const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf's %x alone would take "#12345z" or a sign as a colour.
        bool ok = s.size() >= 7 && s[0] == '#' &&
                  std::all_of(s.begin() + 1, s.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
        if (ok && s.size() == 7) ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        else if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        else ok = false;
        if (!ok) TypeMismatch(ctx, "a colour \"#rrggbb[aa]\"", j);
        // "#ff8000" scans as 255, 128, 0 and gives about (1, 0.502, 0); alpha keeps its preset 255
        // and becomes 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {Number(j[0], ctx), Number(j[1], ctx), Number(j[2], ctx), j.size() == 4 ? Number(j[3], ctx) : 1.0f};
    TypeMismatch(ctx, "a colour", j);
}

Json WriteColor(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

Object* ResolveAs(ReadContext& ctx, const Json& desc, const std::type_info& wanted, bool (*isA)(Object*)) {
    if (desc.is_null()) return nullptr;
    Object* o = ctx.ResolveRef(desc);
    if (!o) return nullptr;
    Object* adapted = variant_detail::Adapt(o, wanted, isA);
    // A null description or an empty result is a valid empty reference; just an object of the
    // wrong kind is an error.
    if (!adapted) ctx.Fail("reference " + desc.dump() + " is no " + TypeRegistry::NameOf(wanted));
    return adapted;
}

} // namespace eng::field_detail
