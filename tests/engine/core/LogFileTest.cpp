#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The log file of a long run stays within its limit: at the limit it becomes log.txt.1,
// replacing the one before, and a fresh file goes on with the newest lines.
TEST(LogFileTest, TheFileIsHandedOverToOnePreviousFileAtItsLimit) {
    const fs::path dir = fs::temp_directory_path() / ("bt-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "log.txt").string();
    ASSERT_TRUE(Log::OpenFile(file));
    Log::SetFileLimit(1000);
    for (int i = 0; i < 200; ++i) Log::Info("line ", i, " of a long run");
    Log::CloseFile();
    Log::SetFileLimit(Log::kFileLimit);

    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(file + ".1"), 1000u);
    EXPECT_FALSE(fs::exists(file + ".2"));
    std::ifstream current(file);
    std::string first, line, last;
    std::getline(current, first);
    while (std::getline(current, line)) last = line;
    EXPECT_EQ(last, "line 199 of a long run");
    std::ifstream previous(file + ".1");
    std::string previousLast;
    while (std::getline(previous, line)) previousLast = line;
    // The two files meet: the line before the current file's first is the previous one's last.
    const int firstNumber = std::stoi(first.substr(5));
    EXPECT_EQ(previousLast, "line " + std::to_string(firstNumber - 1) + " of a long run");
    fs::remove_all(dir);
}

TEST(LogFileTest, ACaptureKeepsOnlyItsLatestLines) {
    LogCapture capture(10);
    for (int i = 0; i < 100; ++i) Log::Info("captured ", i);
    EXPECT_LE(capture.Lines().size(), 20u);
    EXPECT_GE(capture.Lines().size(), 10u);
    EXPECT_EQ(capture.Lines().back(), "captured 99");
    EXPECT_TRUE(capture.Contains("captured 95"));
}

} // namespace
} // namespace eng
