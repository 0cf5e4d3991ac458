/*
 * Plays a remote-configuration server from a settings section that is read again for each request.
 * CheckAvailability and Fetch start on the main thread, read the section on the service worker,
 * wait there for the simulated delay, and post the answer back to the main thread. Fetched values
 * pass through two stages: a successful fetch stores them aside, and Activate makes them visible
 * to GetValue, which falls back to the defaults. That state lives in Core, which pending work
 * refers to weakly, so answers for a destroyed service are dropped along with their completions.
 */
#include "engine/services/RemoteConfigStandIn.h"

#include <limits>
#include <optional>

#include "engine/core/KeepLatest.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteSettingsFile.h"
#include "engine/services/ServiceHost.h"

namespace eng {
namespace {

constexpr const char* kSection = "remote_config";
// App events kept for tests; a long run keeps the latest.
constexpr std::size_t kKeptAppEvents = 1000;

// How the remote side answers, from the section's "_simulate" block. Read on the worker, so
// complaints are collected and logged on the main thread with the answer.
struct Simulation {
    // These initial values stand for every setting that is absent or rejected: a bad entry adds a
    // complaint and leaves its default in force.
    RemoteConfigService::Availability available = RemoteConfigService::Availability::Available;
    std::string fetch = "ok";
    double delay = 0.3;
    double throttleSeconds = 3600;
    std::string complaints;

    // Goes through the whole block without stopping at the first problem, so a single answer
    // carries all complaints, joined by "; ".
    explicit Simulation(const RemoteSettingsFile::Section& section) {
        const nlohmann::json& s = section.simulate;
        for (auto& w : section.warnings) Complain(w);
        if (section.status == RemoteSettingsFile::Section::Status::Unreadable) Complain(section.error);
        auto complain = [this](const std::string& what) { Complain(what); };
        if (auto it = s.find("available"); it != s.end()) {
            if (it->is_boolean()) {
                // A plain false becomes UnavailableOther; a particular reason needs its key, such
                // as "missing". Values that are neither boolean nor string end up as nullopt and
                // are complained about like unknown keys.
                available = it->get<bool>() ? RemoteConfigService::Availability::Available
                                            : RemoteConfigService::Availability::UnavailableOther;
            } else if (auto parsed = it->is_string() ? Parse(it->get<std::string>()) : std::nullopt) {
                available = *parsed;
            } else {
                complain("_simulate.available must be true, false or an unavailability such as \"missing\"");
            }
        }
        if (auto it = s.find("fetch"); it != s.end()) {
            // A value of another type is read as empty text, which matches none of the accepted
            // words and so reaches the complaint.
            std::string f = it->is_string() ? it->get<std::string>() : "";
            if (f == "ok" || f == "throttled" || f == "fail" || f == "pending" || f == "cancel") fetch = f;
            else complain("_simulate.fetch must be ok, throttled, fail, pending or cancel");
        }
        Seconds(s, "delay", delay, complain);
        Seconds(s, "throttle_seconds", throttleSeconds, complain);
        // Reports misspelt settings, which would otherwise have no visible effect: "dealy" is
        // named in the log while the delay stays 0.3.
        for (auto& [key, value] : s.items())
            if (key != "available" && key != "fetch" && key != "delay" && key != "throttle_seconds")
                complain("_simulate." + key + " is not known");
    }

    void Complain(const std::string& what) { complaints += (complaints.empty() ? "" : "; ") + what; }

    // Leaves `out` alone unless the value is a number within range: for "delay", 0 and 86400 are
    // taken, while -1 or "5" as text keeps 0.3. The type is tested first because get<double>
    // throws on text.
    template <typename Complain> static void Seconds(const nlohmann::json& s, const char* key, double& out, Complain& complain) {
        auto it = s.find(key);
        if (it == s.end()) return;
        // A day at most: a longer wait is a typing error, and an endless one never arrives.
        if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 86400) out = it->get<double>();
        else complain(std::string("_simulate.") + key + " must be a number of seconds from 0 to 86400");
    }

    // Inverts KeyOf by trying each enumerator, so the accepted words and the printed ones cannot
    // drift apart. A new enumerator must be added to this list as well as to KeyOf.
    static std::optional<RemoteConfigService::Availability> Parse(const std::string& key) {
        using A = RemoteConfigService::Availability;
        for (A a : {A::Available, A::UnavailableDisabled, A::UnavailableInvalid, A::UnavailableMissing, A::UnavailablePermission,
                    A::UnavailableUpdateRequired, A::UnavailableUpdating, A::UnavailableOther})
            if (KeyOf(a) == key) return a;
        return std::nullopt;
    }
};

} // namespace

// The state shared with pending answers. It is read and changed on the main thread only; the
// worker merely carries a weak pointer to it, which is why it has no lock.
struct RemoteConfigStandIn::Core {
    ServiceHost* host;
    // `fetched` waits for Activate, `active` is what GetValue tries first, and `defaults` is its
    // fallback.
    std::map<std::string, std::string> defaults, active, fetched;
    bool hasFetched = false;
    FetchInfo info;
    // Measured on the host's clock, like throttledUntil; empty until a fetch succeeds, so the
    // first fetch can never count as cached.
    std::optional<double> lastSuccessAt;
    // Minus infinity means no throttling yet, since no time is earlier than it.
    double throttledUntil = -std::numeric_limits<double>::infinity();
    std::vector<std::string> appEvents;
    int serverFetches = 0;

    // What the worker found for one fetch, applied on the main thread.
    struct FetchAnswer {
        // The initial values describe a plain success, so the worker sets only what differs from
        // that.
        TaskOutcome outcome = TaskOutcome::Completed;
        FetchStatus status = FetchStatus::Success;
        FailureReason reason = FailureReason::None;
        bool fromServer = false;
        bool fromCache = false;
        double throttleFor = 0;
        std::map<std::string, std::string> values;
        std::string complaints;

        void Fail(TaskOutcome how, FailureReason why) {
            outcome = how;
            status = FetchStatus::Failure;
            reason = why;
        }
    };

    // Runs before the caller's completion, so that the completion can already read LastFetchInfo
    // or call Activate. Values are moved out of the answer, which is not used for them again.
    void Apply(FetchAnswer& a) {
        double now = host->Now();
        if (!a.complaints.empty()) Log::Warning("Remote config stand-in: ", a.complaints);
        // Counts fetches that passed the cache, throttle and readability checks, including those
        // the simulated server then refused or failed.
        if (a.fromServer) ++serverFetches;
        info.status = a.status;
        info.failureReason = a.status == FetchStatus::Failure ? a.reason : FailureReason::None;
        // Only a fresh success replaces the fetched values and restarts the cache age. A cached
        // answer changes just the status and reason, so repeated cached fetches cannot extend the
        // age.
        if (a.status == FetchStatus::Success && !a.fromCache) {
            fetched = std::move(a.values);
            hasFetched = true;
            lastSuccessAt = now;
            info.fetchTime = host->WallTime(now);
        }
        if (a.throttleFor > 0) {
            // The period starts when the refusal arrives: with 3600 seconds applied at time 100, a
            // fetch at 3699 is still refused and one at 3700 goes through.
            throttledUntil = now + a.throttleFor;
            info.throttledEndTime = host->WallTime(throttledUntil);
        }
    }
};

RemoteConfigStandIn::RemoteConfigStandIn(ServiceHost& host) : m_host(host), m_core(std::make_shared<Core>()) {
    m_core->host = &host;
}

RemoteConfigStandIn::~RemoteConfigStandIn() = default;

void RemoteConfigStandIn::CheckAvailability(std::function<void(Availability)> done) {
    ServiceWorker* worker = &m_host.worker();
    MainThreadQueue* queue = &m_host.queue();
    std::weak_ptr<Core> weak = m_core;
    // Two steps are needed because the delay is itself a setting: the first reads it on the
    // worker, the second waits that long. The file is therefore read when the check starts, and
    // edits made during the delay do not affect the answer.
    worker->Schedule(0, [worker, queue, weak, done = std::move(done)] {
        auto section = RemoteSettingsFile::Read(kSection);
        Simulation sim(section);
        std::string complaints = sim.complaints;
        if (section.status == RemoteSettingsFile::Section::Status::Unreadable) complaints += "; the service counts as available";
        worker->Schedule(sim.delay, [queue, weak, done, available = sim.available, complaints] {
            queue->Post([weak, done, available, complaints] {
                // Without the service neither the log line nor the completion runs.
                if (!weak.lock()) return;
                if (!complaints.empty()) Log::Warning("Remote config stand-in: ", complaints);
                if (done) done(available);
            });
        });
    });
}

void RemoteConfigStandIn::SetDefaults(const std::map<std::string, std::string>& defaults) { m_core->defaults = defaults; }

void RemoteConfigStandIn::Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> done) {
    double now = m_host.Now();
    // Both conditions are decided here, on the main thread, because the worker must not read Core.
    // With a cache age of 60 and a success at 100, a fetch at 159 is cached and one at 160 is not;
    // an age of 0 skips the cache.
    bool cached = cacheAgeSeconds > 0 && m_core->lastSuccessAt && now - *m_core->lastSuccessAt < cacheAgeSeconds;
    bool throttled = now < m_core->throttledUntil;
    // Set before returning, so LastFetchInfo shows the running fetch at once. The failure reason
    // and the times keep their earlier values until the answer is applied.
    m_core->info.status = FetchStatus::Pending;
    ServiceWorker* worker = &m_host.worker();
    MainThreadQueue* queue = &m_host.queue();
    std::weak_ptr<Core> weak = m_core;
    worker->Schedule(0, [worker, queue, weak, cached, throttled, done = std::move(done)] {
        auto section = RemoteSettingsFile::Read(kSection);
        Simulation sim(section);
        Core::FetchAnswer a;
        a.complaints = sim.complaints;
        // The cache comes first, so a fetch that is young enough succeeds even during throttling.
        // A refusal by throttling sets no new period, so retrying does not prolong the wait.
        if (cached) {
            a.fromCache = true;
        } else if (throttled) {
            a.Fail(TaskOutcome::Faulted, FailureReason::Throttled);
        } else if (section.status == RemoteSettingsFile::Section::Status::Unreadable) {
            a.Fail(TaskOutcome::Faulted, FailureReason::Error);
        } else {
            a.fromServer = true;
            if (sim.fetch == "ok") {
                a.values = RemoteSettingsFile::Texts(section.values);
            } else if (sim.fetch == "throttled") {
                a.Fail(TaskOutcome::Faulted, FailureReason::Throttled);
                a.throttleFor = sim.throttleSeconds;
            } else if (sim.fetch == "fail") {
                a.Fail(TaskOutcome::Faulted, FailureReason::Error);
            } else if (sim.fetch == "pending") {
                // The outcome stays Completed, so the completion still runs, but LastFetchInfo
                // goes on saying Pending and no values are stored.
                a.status = FetchStatus::Pending;
            } else {
                // Only "cancel" gets here, since Simulation admits no words beyond the five.
                a.Fail(TaskOutcome::Canceled, FailureReason::Error);
            }
        }
        // Both lambdas are mutable so the answer, with its map of values, can be moved onward and
        // then emptied by Apply.
        worker->Schedule(sim.delay, [queue, weak, done, a = std::move(a)]() mutable {
            queue->Post([weak, done, a = std::move(a)]() mutable {
                // The strong reference keeps Core alive through the completion, even if that
                // replaces the service.
                auto core = weak.lock();
                if (!core) return;
                TaskOutcome outcome = a.outcome;
                core->Apply(a);
                if (done) done(outcome);
            });
        });
    });
}

bool RemoteConfigStandIn::Activate() {
    if (!m_core->hasFetched) return false;
    // Replaces the active set as a whole: a key missing from the new values falls back to its
    // default, not to its previously active value. Clearing the flag makes a second call answer
    // false until another fresh fetch succeeds.
    m_core->active = m_core->fetched;
    m_core->hasFetched = false;
    return true;
}

RemoteConfigService::Value RemoteConfigStandIn::GetValue(const std::string& key) const {
    if (auto it = m_core->active.find(key); it != m_core->active.end()) return {it->second, ValueSource::Remote};
    if (auto it = m_core->defaults.find(key); it != m_core->defaults.end()) return {it->second, ValueSource::Default};
    // An unknown key gives empty text marked Static, which tells it apart from a key whose
    // configured value is empty.
    return {};
}

RemoteConfigService::FetchInfo RemoteConfigStandIn::LastFetchInfo() const { return m_core->info; }

void RemoteConfigStandIn::LogAppEvent(const std::string& name) {
    Log::Info("App event: ", name);
    m_core->appEvents.push_back(name);
    KeepLatest(m_core->appEvents, kKeptAppEvents);
}

const std::vector<std::string>& RemoteConfigStandIn::AppEvents() const { return m_core->appEvents; }

int RemoteConfigStandIn::ServerFetches() const { return m_core->serverFetches; }

std::string_view KeyOf(RemoteConfigService::Availability availability) {
    using A = RemoteConfigService::Availability;
    switch (availability) {
    case A::Available: return "available";
    case A::UnavailableDisabled: return "disabled";
    case A::UnavailableInvalid: return "invalid";
    case A::UnavailableMissing: return "missing";
    case A::UnavailablePermission: return "permission";
    case A::UnavailableUpdateRequired: return "update_required";
    case A::UnavailableUpdating: return "updating";
    case A::UnavailableOther: return "other";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so
    // compilers can warn when a new enumerator lacks a key.
    return "other";
}

RemoteConfigService& RemoteConfigService::Current() {
    return ServiceHost::Current().Get<RemoteConfigService>([](ServiceHost& h) { return std::make_unique<RemoteConfigStandIn>(h); });
}

void RemoteConfigService::SetCurrent(std::unique_ptr<RemoteConfigService> service) { ServiceHost::Current().Set(std::move(service)); }

} // namespace eng
