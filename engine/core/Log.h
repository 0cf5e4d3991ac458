#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to stderr, to the log file once one is opened
// (the app opens <data dir>/log.txt) and to any sink added (tests, the script runner).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <typename... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
    template <typename... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <typename... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

    static void Write(LogLevel level, const std::string& line);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Off by default in tests so that expected errors do not flood the output.
    static void SetStderr(bool on);

    template <typename... Args> static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects log lines while alive; tests use it to assert on what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    int m_sink;
    std::vector<std::string> m_lines;
};

} // namespace eng
