/*
 * Turns a listener description from a scene into a binding and later calls the bound method by
 * name. Bind runs from a deferred fixup, finds the object that has the method, and checks the
 * argument count before the binding is stored. CallBinding then looks the method up again by name
 * at each call, and WriteBinding turns the binding back into JSON.
 */
#include "engine/reflect/Event.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng::event_detail {
namespace {

// The object that carries the method: the target itself, or for a game object the
// first of its components that has it.
Object* Holder(Object* target, const std::string& method, const MethodInfo*& info) {
    // The target's own type is asked first, so its method hides one of the same name on a
    // component. The test that picks the holder also sets `info`.
    if (auto* type = TypeRegistry::Of(*target))
        if ((info = type->FindMethod(method))) return target;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (auto& c : go->components())
            if (auto* type = TypeRegistry::Of(*c))
                if ((info = type->FindMethod(method))) return c.get();
    }
    info = nullptr;
    return nullptr;
}

} // namespace

EventBinding Bind(ReadContext& ctx, const Json& desc, int eventArity) {
    if (!desc.is_object() || !desc.contains("target") || !desc.contains("method") || !desc["method"].is_string())
        ctx.Fail("a listener needs \"target\" and \"method\", found " + desc.dump());
    Object* target = ctx.ResolveRef(desc["target"]);
    if (!target) ctx.Fail("listener target " + desc["target"].dump() + " is empty");
    std::string method = desc["method"].get<std::string>();
    const MethodInfo* info = nullptr;
    Object* holder = Holder(target, method, info);
    if (!holder) ctx.Fail("no bindable method '" + method + "' on '" + target->name() + "'");
    // The binding keeps the holder, not the authored target, so a method found on a component is
    // called on, and written back with, that component.
    EventBinding b{Ref<Object>(holder), method, std::nullopt};
    if (desc.contains("arg")) {
        // This check must come before parseArg, which TypeBuilder sets just for methods with one
        // parameter.
        if (info->arity != 1) ctx.Fail("method '" + method + "' takes " + std::to_string(info->arity) + " arguments, a fixed argument needs 1");
        b.arg = info->parseArg(desc["arg"], ctx);
    } else if (info->arity > eventArity) {
        // Fewer parameters than the event passes are fine, since CallWith ignores the extra
        // arguments: for an event passing 2, a method taking 1 binds and one taking 3 fails here.
        ctx.Fail("method '" + method + "' takes " + std::to_string(info->arity) + " arguments, the event passes " + std::to_string(eventArity));
    }
    return b;
}

void CallBinding(const EventBinding& binding, std::span<const Variant> args) {
    Object* target = binding.target.Get();
    if (!target) return;
    // The fixed argument is viewed in place as a span of one, so the binding must stay alive
    // during the call; Event::Invoke ensures that by looping over its own copy.
    std::span<const Variant> use = binding.arg ? std::span<const Variant>(&*binding.arg, 1) : args;
    Engine::Guard(binding.method.c_str(), target, [&] {
        if (!TypeRegistry::CallMethod(*target, binding.method, use))
            Log::Error("No method '", binding.method, "' on '", target->name(), "'");
    });
}

void ListenerFailed(const std::exception& e) { Log::Error("Event listener: ", e.what()); }

Json WriteBinding(const EventBinding& binding, WriteContext& ctx) {
    Json j = {{"target", ctx.WriteRef(binding.target.Get())}, {"method", binding.method}};
    if (binding.arg) j["arg"] = FieldTraits<Variant>::Write(*binding.arg, ctx);
    return j;
}

} // namespace eng::event_detail
