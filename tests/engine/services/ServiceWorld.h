#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AdIds.h"
#include "engine/services/AdSim.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/PhoneBridge.h"
#include "engine/services/RemoteSettingsFile.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A fresh directory for one test, removed with what is in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bt-services-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string Write(const std::string& name, const std::string& text) const {
        std::string file = (m_path / name).string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A headless engine with the services' process-wide settings back at their defaults, and a
// trace of SDK events that also checks each one was handed over to the main thread.
class ServiceWorld : public TestWorld {
protected:
    ServiceWorld() : mainThread(std::this_thread::get_id()) {
        ResetSettings();
        UseAdSim(R"({"default": {"delay": 0.5}})");
    }
    ~ServiceWorld() override {
        engine.reset();
        ResetSettings();
    }

    static void ResetSettings() {
        AdSim::Reset();
        AdIds::Reset();
        RemoteSettingsFile::Use("");
        PhoneBridge::SetCountryOption(std::nullopt);
        AnalyticsService::SetOutputDir("");
    }

    static void UseAdSim(const std::string& json) { ASSERT_TRUE(AdSim::LoadText(json, "test")); }

    // Steps frames until `done` holds or `seconds` of engine time have passed; answers `done()`.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
        double end = engine->time().realtime + seconds;
        while (!done() && engine->time().realtime < end) Frames(1);
        return done();
    }
    double Now() const { return engine->time().realtime; }

    // For SDK event handlers: notes the event, and whether it ran on the main thread inside a drain
    // of the main-thread queue (the only way SDK events may reach the game).
    void Note(const std::string& what) {
        events.push_back(what);
        if (std::this_thread::get_id() != mainThread || !MainThreadQueue::Current().IsDraining()) handedOver = false;
    }
    bool LastIs(const std::string& what) const { return !events.empty() && events.back() == what; }
    std::function<void()> Noting(const std::string& what) {
        return [this, what] { Note(what); };
    }

    std::thread::id mainThread;
    std::vector<std::string> events;
    bool handedOver = true;
};

} // namespace eng::test
