/*
 * Turns analytics calls into JSON events and plays the part of the service's remote settings. Each
 * event method builds an object with at least a kind and an event_id and hands it to Record, which
 * drops it before Initialize and otherwise stamps it, keeps it in memory and appends it to the log
 * file. Initialize has the worker read the remote settings, wait out a simulated delay and post
 * them to the main thread, where Remote::Arrive stores them and calls the listeners.
 */
#include "engine/services/AnalyticsStandIn.h"

#include <chrono>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/RemoteSettingsFile.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/ServiceSettings.h"

namespace eng {
namespace {

using Ordered = nlohmann::ordered_json;

// Static rather than a member, so the directory can be set before a service exists and outlasts
// its replacement.
std::string& OutputDirSetting() {
    static std::string dir;
    return dir;
}

std::string Utc(std::chrono::system_clock::time_point t) {
    // strftime has no field for fractions of a second, so the time is split: 1714555800123 ms
    // gives 1714555800 whole seconds for the calendar part and 123 for the suffix ".123Z".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

const char* Name(AnalyticsService::ProgressionStatus s) {
    using S = AnalyticsService::ProgressionStatus;
    return s == S::Start ? "start" : s == S::Complete ? "complete" : "fail";
}

const char* Name(AnalyticsService::AdAction a) {
    using A = AnalyticsService::AdAction;
    switch (a) {
    case A::Clicked: return "clicked";
    case A::Show: return "show";
    case A::FailedShow: return "failed_show";
    case A::RewardReceived: return "reward_received";
    case A::Request: return "request";
    case A::Loaded: return "loaded";
    }
    return "show";
}

const char* Name(AnalyticsService::AdType t) {
    using T = AnalyticsService::AdType;
    return t == T::RewardedVideo ? "rewarded_video" : t == T::Interstitial ? "interstitial" : "banner";
}

std::string Capitalised(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

} // namespace

// Kept apart from the service and held by shared_ptr so that the worker's tasks can refer to it
// weakly. Its fields are touched on the main thread only.
struct AnalyticsStandIn::Remote {
    bool ready = false;
    std::map<std::string, std::string> values;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;

    void Arrive(std::map<std::string, std::string> arrived) {
        // Ready and the values are set before the listeners run, so a listener can already read
        // the new settings.
        ready = true;
        values = std::move(arrived);
        Log::Info("Analytics service remote settings arrived (", values.size(), " values)");
        // Listeners may add or remove listeners while being called, so the loop walks a copy. The
        // count check skips one removed during the round: if listener 1 removes 2, then 2 is not
        // called. One added during the round is not called for this arrival.
        auto snapshot = listeners;
        for (auto& [id, fn] : snapshot)
            if (listeners.count(id) && fn) fn();
    }
};

AnalyticsStandIn::AnalyticsStandIn(ServiceHost& host, std::optional<nlohmann::json> settings)
    : m_host(host), m_settings(settings ? std::move(*settings) : ServiceSettings::Section("game_analytics")),
      m_remote(std::make_shared<Remote>()) {
    // Without an object there are no lists to check against, so Accepts lets every value through.
    if (!m_settings.is_object()) m_settings = nlohmann::json::object();
}

AnalyticsStandIn::~AnalyticsStandIn() {
    if (m_file) std::fclose(m_file);
}

void AnalyticsStandIn::Initialize() {
    // A repeated call must not start a second read of the remote settings, which would notify the
    // listeners again.
    if (m_initialized) {
        Log::Warning("Analytics service: already initialised");
        return;
    }
    // A key counts as present only when it is a string that is not empty. Lacking one brings a
    // warning, but initialisation goes on.
    auto key = [&](const char* name) {
        auto it = m_settings.find(name);
        return it != m_settings.end() && it->is_string() && !it->get<std::string>().empty();
    };
    if (!key("game_key") || !key("secret_key"))
        Log::Warning("Analytics service: the settings lack the game key or the secret key; events are only kept on this machine");
    m_initialized = true;
    Log::Info("Analytics service initialised");

    // The tasks capture the host's worker and queue and a weak reference instead of this, because
    // the service may be replaced while they wait.
    ServiceWorker* worker = &m_host.worker();
    MainThreadQueue* queue = &m_host.queue();
    std::weak_ptr<Remote> weak = m_remote;
    worker->Schedule(0, [worker, queue, weak] {
        auto section = RemoteSettingsFile::Read("analytics");
        double delay = 0.5;
        bool ready = true;
        std::string complaint;
        // Problems are collected on the worker, joined with "; ", and logged as a single warning
        // once the answer reaches the main thread.
        auto complain = [&](const std::string& what) { complaint += (complaint.empty() ? "" : "; ") + what; };
        for (auto& w : section.warnings) complain(w);
        auto& sim = section.simulate;
        // A delay of 0 is accepted; a negative or non-numeric one is reported and leaves 0.5 in
        // force.
        if (auto it = sim.find("delay"); it != sim.end()) {
            if (it->is_number() && it->get<double>() >= 0) delay = it->get<double>();
            else complain("analytics._simulate.delay must be a number of seconds, 0 or more");
        }
        if (auto it = sim.find("ready"); it != sim.end()) {
            if (it->is_boolean()) ready = it->get<bool>();
            else complain("analytics._simulate.ready must be true or false");
        }
        // Overrides whatever "ready" said. The answer is still scheduled, since that is how the
        // complaint gets logged.
        if (section.status == RemoteSettingsFile::Section::Status::Unreadable) {
            complain(section.error + "; the analytics remote settings will not arrive");
            ready = false;
        }
        auto values = RemoteSettingsFile::Texts(section.values);
        // A second task is needed because the delay is itself read from the file; it counts from
        // the end of that read.
        worker->Schedule(delay, [queue, weak, ready, complaint, values = std::move(values)]() mutable {
            queue->Post([weak, ready, complaint, values = std::move(values)]() mutable {
                // Locked only here, on the main thread; if the service has gone, neither the
                // warning nor the listeners follow.
                auto remote = weak.lock();
                if (!remote) return;
                if (!complaint.empty()) Log::Warning("Analytics service stand-in: ", complaint);
                if (ready) remote->Arrive(std::move(values));
            });
        });
    });
}

bool AnalyticsStandIn::IsRemoteConfigsReady() const { return m_remote->ready; }

std::string AnalyticsStandIn::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const {
    if (!m_remote->ready) return defaultValue;
    auto it = m_remote->values.find(key);
    // The default covers a missing key only; a value that arrived as an empty string is returned
    // as it is.
    return it == m_remote->values.end() ? defaultValue : it->second;
}

int AnalyticsStandIn::AddRemoteConfigsListener(std::function<void()> onUpdated) {
    // Ids are not reused, so a late removal cannot hit another listener. Adding one after the
    // settings arrived does not call it; such a caller has to check IsRemoteConfigsReady itself.
    int id = m_remote->nextListener++;
    m_remote->listeners[id] = std::move(onUpdated);
    return id;
}

void AnalyticsStandIn::RemoveRemoteConfigsListener(int id) { m_remote->listeners.erase(id); }

// A list that is absent or not an array allows everything, while an empty array refuses
// everything. The match is exact, including case.
bool AnalyticsStandIn::Accepts(const char* list, const std::string& value, const char* what) const {
    auto it = m_settings.find(list);
    if (it == m_settings.end() || !it->is_array()) return true;
    for (auto& allowed : *it)
        if (allowed.is_string() && allowed.get<std::string>() == value) return true;
    Log::Warning("Analytics service: ", what, " \"", value, "\" is not in the settings' ", list, "; refused");
    return false;
}

void AnalyticsStandIn::SetCustomDimension01(const std::string& value) {
    // A refused value leaves the previous dimension in place.
    if (Accepts("custom_dimensions_01", value, "custom dimension 1")) m_dimension01 = value;
}

void AnalyticsStandIn::StartTimer(const std::string& key) { m_timers[key] = Timer{m_host.Now(), 0, false}; }

void AnalyticsStandIn::PauseTimer(const std::string& key) {
    auto it = m_timers.find(key);
    // Pausing twice must not add the same stretch twice, so a paused timer is left alone.
    if (it == m_timers.end() || it->second.paused) return;
    it->second.counted += m_host.Now() - it->second.startedAt;
    it->second.paused = true;
}

void AnalyticsStandIn::ResumeTimer(const std::string& key) {
    auto it = m_timers.find(key);
    // Restarting the stretch of a running timer would lose the time since its start, so only a
    // paused one is resumed.
    if (it == m_timers.end() || !it->second.paused) return;
    it->second.startedAt = m_host.Now();
    it->second.paused = false;
}

int64_t AnalyticsStandIn::StopTimer(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) {
        Log::Warning("Analytics service: timer \"", key, "\" stopped but not running");
        return 0;
    }
    // Finished stretches plus the one still running. Started at 10 s, paused at 12, resumed at 20
    // and stopped at 21.5, a timer gives 2 + 1.5 = 3.5 s, returned as 3500.
    double seconds = it->second.counted + (it->second.paused ? 0 : m_host.Now() - it->second.startedAt);
    m_timers.erase(it);
    return static_cast<int64_t>(std::llround(seconds * 1000));
}

void AnalyticsStandIn::NewDesignEvent(const std::string& eventId, std::optional<float> value) {
    nlohmann::json e = {{"kind", "design"}, {"event_id", eventId}};
    if (value) e["value"] = *value;
    Record(std::move(e));
}

void AnalyticsStandIn::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                               const std::string& progression02, const std::string& progression03) {
    std::string id = Capitalised(Name(status)) + ":" + progression01 + ":" + progression02;
    // Without a third part the id ends after the second, as in "Start:game:level", with no
    // trailing colon.
    if (!progression03.empty()) id += ":" + progression03;
    nlohmann::json e = {{"kind", "progression"}, {"event_id", id}, {"status", Name(status)},
                        {"progression01", progression01}, {"progression02", progression02}};
    if (!progression03.empty()) e["progression03"] = progression03;
    Record(std::move(e));
}

void AnalyticsStandIn::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                            const std::string& itemType, const std::string& itemId) {
    // Both values must pass or the whole event is dropped. A refused currency ends the check, so
    // the item type is then not looked at or logged.
    if (!Accepts("resource_currencies", currency, "resource currency") ||
        !Accepts("resource_item_types", itemType, "resource item type"))
        return;
    std::string flowName = flow == ResourceFlow::Source ? "source" : "sink";
    Record({{"kind", "resource"}, {"event_id", Capitalised(flowName) + ":" + currency + ":" + itemType + ":" + itemId},
            {"flow", flowName}, {"currency", currency}, {"amount", amount}, {"item_type", itemType}, {"item_id", itemId}});
}

void AnalyticsStandIn::NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                                      std::optional<int64_t> durationMs) {
    nlohmann::json e = {{"kind", "ad"},
                        {"event_id", std::string(Name(action)) + ":" + Name(type) + ":" + sdkName + ":" + placement},
                        {"action", Name(action)},
                        {"ad_type", Name(type)},
                        {"sdk", sdkName},
                        {"placement", placement}};
    if (durationMs) e["duration_ms"] = *durationMs;
    Record(std::move(e));
}

void AnalyticsStandIn::Record(nlohmann::json event) {
    // Each event must carry both fields as strings, since get throws on any other type.
    std::string kind = event["kind"].get<std::string>();
    std::string id = event["event_id"].get<std::string>();
    if (!m_initialized) {
        Log::Warning("Analytics service: ", kind, " event ", id, " dropped: the service is not initialised");
        return;
    }
    // Written with the time first and the fields in the order they were given, for people reading the file.
    Ordered line = {{"time", Utc(std::chrono::system_clock::now())}, {"kind", kind}, {"event_id", id}};
    for (auto& [key, value] : event.items())
        if (key != "kind" && key != "event_id") line[key] = value;
    // The dimension is stamped on when the event is recorded, so changing it does not affect
    // earlier events.
    if (m_dimension01) line["custom_01"] = *m_dimension01;
    std::string text = line.dump();
    Log::Info("Analytics: ", kind, " ", id);
    // Parsed back from the written text, so that Events() matches the log line, including its time
    // and dimension.
    m_events.push_back(nlohmann::json::parse(text));

    // Looked up for every event, so a new directory takes effect from the next one.
    std::string dir = OutputDir();
    if (dir.empty()) return;
    std::string path = (std::filesystem::path(dir) / "analytics.jsonl").string();
    // The path is remembered even when opening fails, so the warning comes once and no retry
    // follows until the directory changes. Append mode keeps the lines of earlier runs.
    if (path != m_filePath) {
        if (m_file) std::fclose(m_file);
        m_file = std::fopen(path.c_str(), "a");
        m_filePath = path;
        if (!m_file) Log::Warning("Analytics service: cannot write ", path, "; events are kept in memory only");
    }
    if (!m_file) return;
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    // Flushed per event so that the line is not left in the stdio buffer if the process crashes.
    std::fflush(m_file);
}

void AnalyticsService::SetOutputDir(const std::string& dir) { OutputDirSetting() = dir; }

std::string AnalyticsService::OutputDir() { return OutputDirSetting(); }

AnalyticsService& AnalyticsService::Current() {
    return ServiceHost::Current().Get<AnalyticsService>([](ServiceHost& h) { return std::make_unique<AnalyticsStandIn>(h); });
}

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) { ServiceHost::Current().Set(std::move(service)); }

} // namespace eng
