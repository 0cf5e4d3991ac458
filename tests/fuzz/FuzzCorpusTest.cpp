#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(BT_FUZZ_DIR) / "corpus";

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (auto& [name, entry] : fuzz::Targets()) names.push_back(name);
    return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

// Each seed, and each input a fuzzing run found worth keeping, stays a test: a change that
// makes one of them crash fails the suite without any fuzzing.
TEST_P(FuzzCorpus, EverySeedRunsThroughItsTarget) {
    const fs::path dir = kCorpus / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << "no seeds for the target " << GetParam() << " in " << dir;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    EXPECT_FALSE(files.empty());
    const fuzz::Entry entry = fuzz::Targets().at(GetParam());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

// A folder of seeds without a target would be seeds nobody runs.
TEST(FuzzCorpusFolders, EachNamesATarget) {
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.is_directory()) {
            EXPECT_TRUE(fuzz::Targets().count(entry.path().filename().string())) << entry.path();
        }
}

} // namespace
