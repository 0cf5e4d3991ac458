#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/services/MainThreadQueue.h"
#include "engine/services/PlatformService.h"
#include "engine/services/ServiceWorker.h"

namespace eng {

class AdSimulator;
class Engine;

// The platform services of one running engine: the main-thread queue, the SDK worker, and the
// current implementation of each service interface. It is made on first use (the first
// X::Current() of any service) and lives exactly as long as the engine that was running then:
// its frame hook owns it, so when the engine dies the worker is stopped and joined, pending SDK
// work is dropped and the services are destroyed. Tests that make a fresh engine per case thus get
// fresh services with nothing left over from the last case.
//
// Once a frame, at FrameHook::Input, the host moves the worker's clock to the engine's real time
// (waiting for the SDK answers due by then) and drains the queue.
//
// Main thread only, except queue().Post and worker().Schedule. The host dies after its engine, so
// a service must not reach for X::Current() from its destructor.
class ServiceHost {
public:
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // The host of the running engine; throws std::logic_error when no engine runs.
    static ServiceHost& Current();

    MainThreadQueue& queue() { return m_queue; }
    ServiceWorker& worker() { return *m_worker; }
    // The simulated ad server shared by the three ad network stand-ins.
    const std::shared_ptr<AdSimulator>& adSimulator() { return m_adSimulator; }

    // The service clock: the engine's real time in seconds at the start of this frame.
    double Now() const { return m_worker->Now(); }
    // Wall-clock time of a service-clock reading, for the dates an SDK reports (fetch times).
    std::chrono::system_clock::time_point WallTime(double serviceSeconds) const;

    // The current implementation of interface T, made by `make` on first use.
    template <typename T> T& Get(const std::function<std::unique_ptr<T>(ServiceHost&)>& make) {
        auto it = m_services.find(typeid(T));
        if (it == m_services.end() || !it->second) {
            std::unique_ptr<T> made = make(*this);
            T* raw = made.get();
            Put(typeid(T), std::move(made));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    // Replaces the implementation of T (a real SDK, a test double); nullptr brings back the
    // stand-in at the next Get. Callers must not keep a reference to the replaced one.
    template <typename T> void Set(std::unique_ptr<T> service) { Put(typeid(T), std::move(service)); }

private:
    explicit ServiceHost(Engine& engine);
    void Put(std::type_index type, std::unique_ptr<PlatformService> service);
    void OnFrameStart();

    Engine& m_engine;
    MainThreadQueue m_queue;
    std::unique_ptr<ServiceWorker> m_worker;
    std::shared_ptr<AdSimulator> m_adSimulator;
    std::chrono::system_clock::time_point m_wallStart;
    // Creation order is kept so that services die in reverse: later ones may use earlier ones.
    std::map<std::type_index, std::unique_ptr<PlatformService>> m_services;
    std::vector<std::type_index> m_order;
};

} // namespace eng
