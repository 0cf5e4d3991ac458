/*
 * Init fills the bus with one event object per table entry, and Register adds marked methods of
 * engine objects as listeners. Both Send forms end in Deliver, which runs the event objects of
 * that name first and the listener methods after them. Event objects belong to one bus, while the
 * listener lists are static and shared. Listeners hold their object through a Ref that is checked
 * before each call.
 */
#include "game/events/EventManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/events/GameEvents.h"

std::map<std::string, std::vector<EventListener>> EventManager::s_listeners;

namespace {
const std::string kMarkerPrefix = "GEventMethod:";
}

// Register strips this prefix again, so "GEventMethod:Rate" enrols a method for "Rate".
std::string GEventMethod(const std::string& eventType) { return kMarkerPrefix + eventType; }

bool EventListener::IsEqual(const EventListener& l, int paramNum) const {
    if (obj != l.obj || type != l.type) return false;
    if (paramNum == 0) return funcDelegate == l.funcDelegate;
    if (paramNum == 1) return funcOneParamDelegate == l.funcOneParamDelegate;
    return false;
}

const std::vector<EventManager::EventClass>& EventManager::EventClasses() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<EventClass> classes = {
        {"StartGameSoloEvent", "StartGameSolo", [] { return std::make_unique<StartGameSoloEvent>(); }},
        {"StartGameVersusEvent", "StartGameVersus", [] { return std::make_unique<StartGameVersusEvent>(); }},
        {"GotoShopEvent", "GotoShop", [] { return std::make_unique<GotoShopEvent>(); }},
        {"RateEvent", "Rate", [] { return std::make_unique<RateEvent>(); }},
        {"ShowRankEvent", "ShowRank", [] { return std::make_unique<ShowRankEvent>(); }},
        {"TestEvent", "EventName.Test", [] { return std::make_unique<TestEvent>(); }},
    };
    return classes;
}

void EventManager::Init() {
    m_allEvents.clear();
    // This empties the shared lists, so objects enrolled before an Init have to register again.
    s_listeners.clear();
    for (auto& c : EventClasses()) {
        std::unique_ptr<IEvent> e = c.make ? c.make() : nullptr;
        if (!e) {
            eng::Log::Error(c.className, " 没有继承IEvent");
            continue;
        }
        RegisterEvent(c.eventName, std::move(e));
    }
}

void EventManager::RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e) {
    auto& list = m_allEvents[eventType];
    // Compares pointers, not classes: two separate objects of one event class under the same name
    // both stay and both run.
    if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(std::move(e));
}

void EventManager::Register(eng::Object* obj) {
    if (!obj) return;
    const eng::TypeInfo* type = eng::TypeRegistry::Of(*obj);
    // Walks from the object's own type up through its bases, so markers declared on a base class
    // count too. A type unknown to the registry enrols nothing.
    for (const eng::TypeInfo* t = type; t; t = t->base()) {
        for (auto& m : t->methods) {
            // An event carries at most one payload, so methods with more parameters cannot listen.
            if (m.arity > 1) continue;
            for (auto& marker : m.markers) {
                if (marker.rfind(kMarkerPrefix, 0) != 0) continue;
                EventListener l;
                // Each entry holds a single method, the other pointer staying null. The pointer
                // leads into the registry's method table, which has to stay in place while the
                // listener is enrolled.
                l.obj = eng::Ref<eng::Object>(obj);
                l.type = marker.substr(kMarkerPrefix.size());
                (m.arity == 0 ? l.funcDelegate : l.funcOneParamDelegate) = &m;
                auto& list = s_listeners[l.type];
                int kind = m.arity;
                // Registering the same object twice therefore adds nothing the second time.
                bool present = std::any_of(list.begin(), list.end(), [&](const EventListener& x) { return x.IsEqual(l, kind); });
                if (!present) list.push_back(std::move(l));
            }
        }
    }
}

// Also sweeps out entries whose object is already gone, whichever object is being withdrawn.
void EventManager::Unregister(eng::Object* obj) {
    for (auto& [type, list] : s_listeners)
        std::erase_if(list, [&](const EventListener& l) { return !l.obj || l.obj.Get() == obj; });
}

namespace {

// Payloads reach listener methods as a Variant; other payload types reach only the
// event objects.
eng::Variant AnyToVariant(const std::any& a) {
    // any_cast matches the exact type, so nothing is converted on the way in: an unsigned or a
    // long ends at the throw below. A double is narrowed to float.
    if (auto* v = std::any_cast<bool>(&a)) return *v;
    if (auto* v = std::any_cast<int>(&a)) return *v;
    if (auto* v = std::any_cast<float>(&a)) return *v;
    if (auto* v = std::any_cast<double>(&a)) return static_cast<float>(*v);
    if (auto* v = std::any_cast<std::string>(&a)) return *v;
    if (auto* v = std::any_cast<const char*>(&a)) return std::string(*v);
    if (auto* v = std::any_cast<eng::Vector2>(&a)) return *v;
    if (auto* v = std::any_cast<eng::Vector3>(&a)) return *v;
    if (auto* v = std::any_cast<eng::Color>(&a)) return *v;
    if (auto* v = std::any_cast<eng::Ref<eng::Object>>(&a)) return *v;
    throw std::invalid_argument(std::string("payload of type ") + a.type().name() + " cannot reach a listener method");
}

} // namespace

void EventManager::Send(const std::string& type) { Deliver(type, nullptr); }

void EventManager::Deliver(const std::string& type, const std::any* payload) {
    // Copies: a receiver may enrol or withdraw listeners while the event runs.
    if (auto it = m_allEvents.find(type); it != m_allEvents.end()) {
        // Copying the shared pointers also keeps the event objects alive if a handler empties the
        // table.
        auto events = it->second;
        for (auto& e : events) {
            // Caught for each receiver, so one that fails is logged and the rest still run.
            try {
                if (payload) e->Handle(*payload);
                else e->Handle();
            } catch (const std::exception& ex) {
                eng::Log::Error("Event ", type, ": ", ex.what());
            }
        }
    }
    // Looked up after the event objects have run, so a listener enrolled by one of them still
    // receives this event.
    auto it = s_listeners.find(type);
    if (it == s_listeners.end()) return;
    auto list = it->second;
    for (auto& l : list) {
        try {
            eng::Object* o = l.obj.Get();
            // The copied list may name an object destroyed earlier in this delivery. One that was
            // only withdrawn is still called this time.
            if (!o) continue;
            const eng::MethodInfo* m = payload ? l.funcOneParamDelegate : l.funcDelegate;
            // A listener of the other kind is reported as an error, not called with a made-up or
            // dropped argument.
            if (!m)
                throw std::invalid_argument("listener of " + type + " on '" + o->name() + "' " +
                                            (payload ? "takes no argument" : "needs an argument"));
            if (payload) {
                eng::Variant v = AnyToVariant(*payload);
                m->call(*o, std::span<const eng::Variant>(&v, 1), nullptr);
            } else {
                m->call(*o, {}, nullptr);
            }
        } catch (const std::exception& ex) {
            eng::Log::Error("Event ", type, ": ", ex.what());
        }
    }
}
