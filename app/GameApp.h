#pragma once
#include <memory>
#include <string>

#include "app/Options.h"

namespace eng {
class Engine;
}

// Brings the game up (data dir, log, settings, content, engine, start-up scene) and runs
// its frame loop in a window or headless.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();

    // Returns the process exit status.
    int Run();

private:
    bool Setup();
    int RunHeadless();
    int RunDesktop();
    bool Done(int frames, double seconds) const;

    Options m_options;
    std::string m_dataDir;
    std::unique_ptr<eng::Engine> m_engine;
};

std::string DefaultDataDir();
std::string FindAssetsDir(const char* argv0);
