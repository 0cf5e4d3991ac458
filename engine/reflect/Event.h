#pragma once
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/Variant.h"

namespace eng {

struct MethodInfo;

// A listener bound in a scene: a method by name on a target object, with an optional
// fixed argument that replaces the event's own arguments.
struct EventBinding {
    Ref<Object> target;
    std::string method;
    std::optional<Variant> arg;
};

namespace event_detail {
void CallBinding(const EventBinding& binding, std::span<const Variant> args);
// Logs a code listener's exception; the event goes on with the next listener.
void ListenerFailed(const std::exception& e);
// Checks a binding against the target's methods when a scene is read; a fixed argument
// is parsed to the method's parameter type.
EventBinding Bind(ReadContext& ctx, const Json& desc, int eventArity);
Json WriteBinding(const EventBinding& binding, WriteContext& ctx);
} // namespace event_detail

// An event with scene-bound listeners (called first, in order) and code listeners.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Invoke(Args... args) const {
        // Copies: a listener may add or remove listeners while the event runs.
        auto bindings = m_bindings;
        std::vector<Variant> values{ToVariant(args)...};
        for (auto& b : bindings) event_detail::CallBinding(b, values);
        auto listeners = m_listeners;
        for (auto& [id, fn] : listeners) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                event_detail::ListenerFailed(e);
            }
        }
    }

    int AddListener(Listener fn) {
        int id = ++m_nextId;
        m_listeners.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](auto& l) { return l.first == id; });
    }
    // Code listeners only; scene bindings stay, as authored.
    void RemoveAllListeners() { m_listeners.clear(); }

    void AddBinding(EventBinding b) { m_bindings.push_back(std::move(b)); }
    const std::vector<EventBinding>& bindings() const { return m_bindings; }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    std::vector<EventBinding> m_bindings;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

// [{"target": {"ref": "/"}, "method": "OnDrop", "arg": ...}, ...]
template <typename... Args> struct FieldTraits<Event<Args...>> {
    static void Read(Event<Args...>& out, const Json& j, ReadContext& ctx) {
        out = Event<Args...>();
        if (j.is_null()) return;
        if (!j.is_array()) field_detail::TypeMismatch(ctx, "a list of listeners", j);
        for (auto& desc : j) {
            ctx.Defer([&out, desc](ReadContext& c) {
                out.AddBinding(event_detail::Bind(c, desc, static_cast<int>(sizeof...(Args))));
            });
        }
    }
    static Json Write(const Event<Args...>& e, WriteContext& ctx) {
        Json a = Json::array();
        for (auto& b : e.bindings()) a.push_back(event_detail::WriteBinding(b, ctx));
        return a;
    }
};

} // namespace eng
