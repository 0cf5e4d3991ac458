#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to stderr, to the log file once one is opened
// (the app opens <data dir>/log.txt) and to any sink added (tests, the script runner).
// The file grows to its limit and then becomes "<file>.1", replacing the one before, so
// a game left running for days keeps the latest lines without filling the disk.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <typename... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
    template <typename... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <typename... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

    static void Write(LogLevel level, const std::string& line);
    static constexpr long kFileLimit = 1 << 20;
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // A smaller limit, for tests of the rotation.
    static void SetFileLimit(long bytes);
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
    // Keeps the latest `keep` lines (a few more at times), so a capture that lives as long
    // as the game does not grow without end.
    explicit LogCapture(std::size_t keep = static_cast<std::size_t>(-1));
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    int m_sink;
    std::size_t m_keep;
    std::vector<std::string> m_lines;
};

} // namespace eng
