/*
 * Sends each log line to stderr, an optional file and any added sinks, using one shared state
 * behind one lock. Write prints under the lock, rotating the file first when the line would pass
 * the limit, and calls the sinks after releasing it. LogCapture is such a sink, added by its
 * constructor and removed by its destructor.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/KeepLatest.h"

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    long size = 0;
    long limit = Log::kFileLimit;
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

// Under the state's lock.
void Rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    // The error_code form keeps a failed rename from throwing out of Write.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.size = 0;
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
            const long length = static_cast<long>(std::strlen(Prefix(level)) + line.size() + 1);
            // The length includes the newline. With a limit of 100 and 90 bytes written, a length
            // of 10 still fits and 11 rotates; an empty file takes a line of any length.
            if (s.size > 0 && s.size + length > s.limit) Rotate(s);
        }
        // Tested again because Rotate leaves file null when the reopening fails.
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
            std::fflush(s.file);
            s.size += static_cast<long>(std::strlen(Prefix(level)) + line.size() + 1);
        }
        // Sinks are called from a copy once the lock is gone: the mutex is not recursive, so a
        // sink that adds or removes sinks would otherwise deadlock.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    s.path = path;
    s.size = 0;
    // Append mode keeps earlier content, so the count starts from the existing length.
    if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) s.size = std::ftell(s.file);
    return s.file != nullptr;
}

void Log::SetFileLimit(long bytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.limit = bytes;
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

LogCapture::LogCapture(std::size_t keep) : m_keep(keep) {
    m_sink = Log::AddSink([this](LogLevel, const std::string& line) {
        m_lines.push_back(line);
        // The largest size_t means no limit and must skip KeepLatest, where doubling it would wrap
        // round. With keep at 100, the 200th line cuts the list to the latest 100.
        if (m_keep != static_cast<std::size_t>(-1)) KeepLatest(m_lines, m_keep);
    });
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
