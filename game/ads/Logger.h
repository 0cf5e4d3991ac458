#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

// The ad layer's own log, written to by every part of it. With Enable on, each message goes to
// the engine log as "[ads]" and the message, at the normal level for warnings and errors too, so
// that turning it on never makes a run look failed; with DEBUG on it is also shown as a short
// toast. Both start off, so a normal run writes nothing here.
//
// Headless runs that check ad log lines switch Enable on from the ad id file: "log": true at the
// top of assets/config/ads.json (read by the orchestrator at start-up, LoadSwitches()). Main thread.
class Logger {
public:
    static bool Enable;
    static bool DEBUG;

    template <typename... Args> static void Log(const Args&... args) {
        if (Enable || DEBUG) Write(eng::Log::Join(args...));
    }
    template <typename... Args> static void LogWarning(const Args&... args) {
        if (Enable || DEBUG) Write(eng::Log::Join(args...));
    }
    template <typename... Args> static void LogError(const Args&... args) {
        if (Enable || DEBUG) Write(eng::Log::Join(args...));
    }

    // Reads "log" from assets/config/ads.json. A missing file or key leaves Enable as it is; a
    // value that is not true or false is reported in the engine log and ignored.
    static void LoadSwitches();
    // The same from an already parsed settings object.
    static void LoadSwitches(const nlohmann::json& settings);

private:
    static void Write(const std::string& message);
};
