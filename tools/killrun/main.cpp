// tools/killtest N [--jobs J] [--seed S] [--work DIR] [--binary GAME]: N kills over
// scripted play and shopping, then a summary of what was checked; exit status 0 when nothing
// was lost. --binary tries another build of the game; --keep leaves the data folders behind.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/killrun/KillRun.h"

int main(int argc, char** argv) {
    killtest::Options options;
    bool keep = false;
    options.binary = BT_BINARY;
    options.assets = BT_ASSETS_DIR;
    options.seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    options.workDir = (std::filesystem::temp_directory_path() / ("bt-killtest-" + std::to_string(::getpid()))).string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "killtest: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--jobs") options.jobs = std::atoi(value().c_str());
        else if (arg == "--seed") options.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (arg == "--work") options.workDir = value();
        else if (arg == "--binary") options.binary = value();
        else if (arg == "--keep") keep = true;
        else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) options.kills = std::atoi(arg.c_str());
        else {
            std::fprintf(stderr, "usage: tools/killtest N [--jobs J] [--seed S] [--work DIR] [--binary GAME] [--keep]\n");
            return 2;
        }
    }
    if (options.kills < 1 || options.jobs < 1) {
        std::fprintf(stderr, "killtest: N and J must be 1 or more\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    killtest::Summary summary = killtest::Run(options);
    killtest::Print(summary, options, std::cout);
    std::cout << "  (" << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()
              << " s; data in " << options.workDir << ")\n";
    if (summary.Clean() && !keep) std::filesystem::remove_all(options.workDir);
    return summary.Clean() ? 0 : 1;
}
