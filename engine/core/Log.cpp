#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
    }
}

} // namespace

// Service stand-ins log from worker threads, so writes are serialised.
void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    m_sink = Log::AddSink([this](LogLevel, const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : m_lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace eng
