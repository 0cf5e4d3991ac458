/*
 * Parses JSON clips, works out each curve's value at a given time, writes the values to objects
 * and components, and sends timed events. FromJson sorts keys and events and rejects malformed
 * input, so Evaluate and Sample can rely on ordered, non-empty keys. ResolveTargets turns the
 * curves' paths into one reference per curve, and Sample pairs curves and references by index.
 * Sample wraps or clamps the time itself, while FireEvents needs the unwrapped range to count
 * laps.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/LoadError.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

bool IsTransformProperty(const std::string& p) {
    return p == "position" || p == "position.x" || p == "position.y" || p == "scale" || p == "scale.x" || p == "scale.y" ||
           p == "rotation";
}

// A ReadContext only for error messages; clips hold no references.
class ClipContext : public ReadContext {
public:
    Object* ResolveRef(const Json&) override { Fail("clips cannot hold references"); }
};

// The property alone decides the value's type, so the keys of one curve share a type and Lerp can
// read both ends alike. Built-in names are tested first; other names must be registered for the
// component, and their keys are asset paths when the entry has a loader, else numbers.
AnimValue ParseKey(const AnimationCurve& c, const Json& v, ClipContext& ctx) {
    const std::string& p = c.property;
    if (p == "active") {
        bool b = false;
        FieldTraits<bool>::Read(b, v, ctx);
        return b;
    }
    if (p == "position" || p == "scale") {
        Vector3 x;
        FieldTraits<Vector3>::Read(x, v, ctx);
        // A two-number scale gets a z of 1: [2, 3] becomes (2, 3, 1).
        if (p == "scale" && v.is_array() && v.size() == 2) x.z = 1;
        return x;
    }
    if (IsTransformProperty(p)) return field_detail::Number(v, ctx);
    if (p == "color") return field_detail::ParseColor(v, ctx);
    if (p == "alpha") return field_detail::Number(v, ctx);
    const AnimProperties::Entry* e = AnimProperties::Find(c.component, p);
    if (!e) ctx.Fail("no animatable property '" + p + "' on '" + c.component + "'");
    if (e->load) {
        if (!v.is_string()) field_detail::TypeMismatch(ctx, "an asset path", v);
        auto asset = e->load(v.get<std::string>());
        if (!asset) ctx.Fail("asset '" + v.get<std::string>() + "' not found");
        return asset;
    }
    return field_detail::Number(v, ctx);
}

// Needs a and b to hold the same type, since std::get throws on a mismatch.
AnimValue Lerp(const AnimValue& a, const AnimValue& b, float t) {
    if (auto* fa = std::get_if<float>(&a)) return *fa + (std::get<float>(b) - *fa) * t;
    if (auto* va = std::get_if<Vector3>(&a)) return Vector3::Lerp(*va, std::get<Vector3>(b), t);
    if (auto* ca = std::get_if<Color>(&a)) return Color::Lerp(*ca, std::get<Color>(b), t);
    return a;  // bools and assets hold until the next key
}

} // namespace

// Times at or outside the ends hold the first or last key, so the search below has a key on both
// sides. A curve without keys gives the float 0.
AnimValue AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // Finds the first key strictly later than time. With keys at 0, 1, 1 and 2, time 1 gives b at
    // 2 and a at the second key of 1, so two keys at one time make an instant jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    if (step) return a.second;
    float span = b.first - a.first;
    // Keys at 1 and 3 with time 1.5 blend by 0.5 / 2 = 0.25.
    return Lerp(a.second, b.second, span > 0 ? (time - a.first) / span : 1.0f);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& file) {
    ClipContext ctx;
    ctx.file = file;
    auto clip = std::make_shared<AnimationClip>();
    if (!j.is_object()) ctx.Fail("a clip is a JSON object");
    for (auto& [key, value] : j.items())
        if (key != "length" && key != "loop" && key != "curves" && key != "events") ctx.Fail("unknown key '" + key + "' in a clip");
    if (j.contains("length")) clip->length = field_detail::Number(j["length"], ctx);
    // WrapTime, FireEvents and the animator's normalized time divide by the length, so zero cannot
    // be let through.
    if (clip->length <= 0) ctx.Fail("a clip's length must be above 0");
    if (j.contains("loop")) FieldTraits<bool>::Read(clip->loop, j["loop"], ctx);
    for (auto& cj : j.value("curves", Json::array())) {
        AnimationCurve c;
        c.path = cj.value("path", "");
        c.component = cj.value("component", "");
        c.property = cj.value("property", "");
        ctx.field = "curve '" + c.path + "' " + c.property;
        // Transform properties and "active" belong to the object itself, so they need no component
        // type.
        bool known = IsTransformProperty(c.property) || c.property == "active";
        if (!known && c.component.empty()) ctx.Fail("property '" + c.property + "' needs a \"component\"");
        if (!known && !TypeRegistry::Find(c.component)) ctx.Fail("unknown component type '" + c.component + "'");
        c.step = cj.value("step", false) || c.property == "active";
        for (auto& k : cj.value("keys", Json::array())) {
            if (!k.is_array() || k.size() != 2) ctx.Fail("a key is [time, value], found " + k.dump());
            c.keys.emplace_back(field_detail::Number(k[0], ctx), ParseKey(c, k[1], ctx));
        }
        if (c.keys.empty()) ctx.Fail("a curve needs keys");
        // Stable, so keys with equal times keep their order in the file and the last one listed
        // wins from that time on.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Bools and assets cannot be blended, so their curves step whatever the file says. Looking
        // at the first key is enough because ParseKey gives one type per curve.
        if (std::get_if<std::shared_ptr<Asset>>(&c.keys.front().second) || std::get_if<bool>(&c.keys.front().second)) c.step = true;
        clip->curves.push_back(std::move(c));
    }
    // Cleared so that errors in events are not reported under the last curve.
    ctx.field.clear();
    for (auto& ej : j.value("events", Json::array())) {
        AnimationEventKey e;
        e.time = field_detail::Number(ej.value("time", Json(0)), ctx);
        e.function = ej.value("function", "");
        if (e.function.empty()) ctx.Fail("an event needs a \"function\"");
        if (ej.contains("arg")) FieldTraits<Variant>::Read(e.arg, ej["arg"], ctx);
        clip->events.push_back(std::move(e));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return clip;
}

float AnimationClip::WrapTime(float time) const {
    if (loop) {
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

// Needs a non-null root. A component curve takes the first component on the object whose type is
// the named one or derives from it.
std::vector<Ref<Object>> AnimationClip::ResolveTargets(GameObject* root) const {
    std::vector<Ref<Object>> out;
    out.reserve(curves.size());
    for (auto& c : curves) {
        Transform* t = c.path.empty() ? root->transform() : root->transform()->Find(c.path);
        Object* target = nullptr;
        if (t && (c.component.empty() || IsTransformProperty(c.property) || c.property == "active")) {
            target = t->gameObject();
        } else if (t) {
            const TypeInfo* type = TypeRegistry::Find(c.component);
            for (auto& comp : t->gameObject()->components()) {
                const TypeInfo* ct = TypeRegistry::Of(*comp);
                if (type && ct && ct->IsA(*type)) {
                    target = comp.get();
                    break;
                }
            }
        }
        // Added even when null, so that entry i still belongs to curve i.
        out.emplace_back(target);
    }
    return out;
}

void AnimationClip::Sample(GameObject* root, float time) const { Sample(ResolveTargets(root), time); }

// The targets must come from ResolveTargets on this same clip, as they are matched by index.
// Entries that are null or whose object has gone are skipped.
void AnimationClip::Sample(const std::vector<Ref<Object>>& targets, float time) const {
    float t = WrapTime(time);
    for (size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
        Object* target = targets[i].Get();
        if (!target) continue;
        const AnimationCurve& c = curves[i];
        AnimValue v = c.Evaluate(t);
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            Transform* tr = go->transform();
            const std::string& p = c.property;
            if (p == "active") go->SetActive(std::get<bool>(v));
            else if (p == "position") tr->SetLocalPosition(std::get<Vector3>(v));
            else if (p == "scale") tr->SetLocalScale(std::get<Vector3>(v));
            else if (p == "rotation") tr->SetLocalRotation(std::get<float>(v));
            else {
                // A single-axis curve reads the current vector and replaces one part, so separate
                // x and y curves on one object add up instead of overwriting each other.
                Vector3 pos = tr->localPosition(), s = tr->localScale();
                float f = std::get<float>(v);
                if (p == "position.x") pos.x = f;
                if (p == "position.y") pos.y = f;
                if (p == "scale.x") s.x = f;
                if (p == "scale.y") s.y = f;
                if (p[0] == 'p') tr->SetLocalPosition(pos);
                else tr->SetLocalScale(s);
            }
            continue;
        }
        auto* comp = static_cast<Component*>(target);
        const TypeInfo* type = TypeRegistry::Of(*comp);
        // Registered under the curve's type or any base of the component's type.
        const AnimProperties::Entry* entry = nullptr;
        // Alpha has no entry of its own here: it goes through the color entry, and the current
        // red, green and blue are read back and kept.
        const std::string prop = c.property == "alpha" ? "color" : c.property;
        for (const TypeInfo* ty = type; ty && !entry; ty = ty->base()) entry = AnimProperties::Find(ty->name, prop);
        if (!entry) continue;
        if (c.property == "alpha" && entry->get) {
            Color col = std::get<Color>(entry->get(*comp));
            col.a = std::get<float>(v);
            entry->set(*comp, col);
        } else {
            entry->set(*comp, v);
        }
    }
}

// The range includes from and excludes to, so back-to-back steps fire an event on their shared
// border once. With length 1, a looping clip going from 0.9 to 1.2 fires an event at 0.1 in the
// second lap, as 1 + 0.1 lies inside. Time that stands still or runs backwards fires nothing.
void AnimationClip::FireEvents(GameObject* root, float from, float to) const {
    if (events.empty() || to <= from || !root) return;
    // A called method may destroy the root; the reference then turns null and the remaining events
    // are dropped.
    Ref<GameObject> keep(root);
    // A looping clip passes its events once per lap.
    float lapStart = loop ? std::floor(from / length) * length : 0;
    // The cap of 64 laps bounds the work when one step spans a great many laps of a short clip.
    for (int laps = 0; lapStart < to && laps < 64; lapStart += length, ++laps) {
        for (auto& e : events) {
            float at = lapStart + e.time;
            if (at >= from && at < to && keep) keep->SendMessage(e.function, e.arg);
        }
        if (!loop) break;
    }
}

void RegisterClipLoader() {
    // The JSON is read from path; file only names the clip in error messages.
    Resources::RegisterLoader<AnimationClip>({".json"}, [](const std::string& file, const std::string& path) {
        auto json = Resources::LoadJson(path);
        return AnimationClip::FromJson(*json, file);
    });
}

} // namespace eng
