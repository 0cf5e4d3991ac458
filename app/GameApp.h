#pragma once
#include <memory>
#include <string>

#include "app/DataFolderLock.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace eng {
class Engine;
}
struct SDL_Window;

// Brings the game up (data dir, log, settings, content, engine, start-up scene) and runs
// its frame loop in a window or headless, optionally played by a QA script.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();

    // Returns the process exit status: 0, 1 when an expectation failed, 2 for a bad script.
    int Run();

private:
    bool Setup();
    bool LoadScript();
    bool CheckOptionFiles();
    bool TakeDataFolder(bool desktop);
    void WatchSaving();
    ScriptEnvironment Environment();
    void ConnectScreenToWorld();
    void ConnectPhoneKeys();
    int Loop(bool desktop);
    void WaitAfterFrame(bool hadEvents, uint64_t frameStart, double freq);
    bool Done(int frames, double seconds) const;
    int Finish();
    SDL_Window* OpenWindow();

    Options m_options;
    std::string m_dataDir;
    std::unique_ptr<eng::Engine> m_engine;
    std::unique_ptr<ScriptRunner> m_script;
    std::vector<ScriptRunner::Command> m_commands;
    SDL_Window* m_window = nullptr;
    FrameStats m_stats;
    bool m_badOption = false;
    DataFolderLock m_lock;
    // Whether the player was told that progress cannot be saved, so the toast comes once for
    // each time saving stops; and when saving is tried again next.
    bool m_toldCannotSave = false;
    double m_nextSaveRetry = 0;
};

std::string DefaultDataDir();
std::string FindAssetsDir(const char* argv0);
