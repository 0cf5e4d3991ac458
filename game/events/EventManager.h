#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/GGame.h"
#include "game/events/IEvent.h"

namespace eng {
struct MethodInfo;
class Object;
} // namespace eng

// Marks a bindable method as a listener of an event: in Describe,
//   t.Method("OnRate", &X::OnRate).Marker(GEventMethod("Rate"));
std::string GEventMethod(const std::string& eventType);

// One enrolled listener method of one object for one event name.
struct EventListener {
    eng::Ref<eng::Object> obj;
    std::string type;
    // Either method may be missing; which one runs depends on how the event is sent.
    const eng::MethodInfo* funcDelegate = nullptr;
    const eng::MethodInfo* funcOneParamDelegate = nullptr;

    // Same object, same event and the same handler of the kind paramNum names (0: no
    // argument, 1: one argument; anything else never matches).
    bool IsEqual(const EventListener& l, int paramNum) const;
};

// The framework's publish/subscribe bus, keyed by event name. Event objects come from an
// explicit table of the game's event classes; listener methods enrol through the type
// registry's markers. Main thread only.
class EventManager {
public:
    void Init();
    void Register(eng::Object* obj);
    void Unregister(eng::Object* obj);
    void Send(const std::string& type);
    template <typename T> void Send(const std::string& type, const T& a) {
        std::any payload(a);
        Deliver(type, &payload);
    }

    // The game's event classes, one entry per marker: event name and a maker.
    struct EventClass {
        std::string className;
        std::string eventName;
        std::function<std::unique_ptr<IEvent>()> make;
    };
    static const std::vector<EventClass>& EventClasses();

    const std::map<std::string, std::vector<std::shared_ptr<IEvent>>>& allEvents() const { return m_allEvents; }
    static const std::map<std::string, std::vector<EventListener>>& listeners() { return s_listeners; }

private:
    friend class GGame::Singleton<EventManager>;
    EventManager() { Init(); }
    void RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e);
    void Deliver(const std::string& type, const std::any* payload);

    std::map<std::string, std::vector<std::shared_ptr<IEvent>>> m_allEvents;
    // Shared by every bus, as the framework defines it.
    static std::map<std::string, std::vector<EventListener>> s_listeners;
};
