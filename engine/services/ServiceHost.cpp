#include "engine/services/ServiceHost.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/AdSimulator.h"

namespace eng {
namespace {

// The hook that owns the host also answers which host belongs to the running engine: the weak
// handle expires when that engine's hooks are destroyed with it.
std::weak_ptr<ServiceHost> g_host;
const Engine* g_hostEngine = nullptr;

} // namespace

ServiceHost::ServiceHost(Engine& engine)
    : m_engine(engine), m_worker(std::make_unique<ServiceWorker>()), m_wallStart(std::chrono::system_clock::now()) {
    m_worker->AdvanceTo(engine.time().realtime);
    m_wallStart -= std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(engine.time().realtime));
    m_adSimulator = std::make_shared<AdSimulator>(*this);
}

ServiceHost::~ServiceHost() {
    // Nothing may run on the worker while the services it reaches are torn down.
    m_worker->Stop();
    m_adSimulator.reset();
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) m_services.erase(*it);
    m_services.clear();
}

ServiceHost& ServiceHost::Current() {
    Engine& engine = Engine::Get();
    auto host = g_host.lock();
    if (!host || g_hostEngine != &engine) {
        host = std::shared_ptr<ServiceHost>(new ServiceHost(engine));
        g_host = host;
        g_hostEngine = &engine;
        engine.AddHook(FrameHook::Input, [host] { host->OnFrameStart(); });
    }
    return *host;
}

void ServiceHost::OnFrameStart() {
    m_worker->AdvanceTo(m_engine.time().realtime);
    m_queue.Drain();
}

std::chrono::system_clock::time_point ServiceHost::WallTime(double serviceSeconds) const {
    return m_wallStart +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(serviceSeconds));
}

void ServiceHost::Put(std::type_index type, std::unique_ptr<PlatformService> service) {
    std::erase(m_order, type);
    auto& slot = m_services[type];
    auto old = std::move(slot);
    slot = std::move(service);
    if (slot) m_order.push_back(type);
    old.reset();
}

} // namespace eng
