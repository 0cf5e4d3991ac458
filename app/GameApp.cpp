#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Application.h"
#include "engine/services/DeviceInfo.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/core/GameTypes.h"
#include "game/support/RandomTools.h"

namespace fs = std::filesystem;

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "brainteaser").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/brainteaser").string();
    return "brainteaser-data";
}

GameApp::GameApp(Options options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
    m_engine.reset();
    eng::SettingsStore::SetCurrent(nullptr);
    eng::Log::CloseFile();
}

bool GameApp::Setup() {
    m_dataDir = m_options.dataDir.empty() ? DefaultDataDir() : m_options.dataDir;
    std::error_code ec;
    fs::create_directories(m_dataDir, ec);
    if (ec) {
        eng::Log::Error("Cannot create the data folder ", m_dataDir, ": ", ec.message());
        return false;
    }
    if (!eng::Log::OpenFile((fs::path(m_dataDir) / "log.txt").string()))
        eng::Log::Warning("Cannot write ", m_dataDir, "/log.txt; logging to stderr only");
    eng::SettingsStore::SetCurrent(eng::SqliteSettingsStore::OpenOrMemory((fs::path(m_dataDir) / "settings.db").string()));

    uint32_t seed = m_options.seed ? *m_options.seed
                                   : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    eng::Random::InitState(seed);
    if (m_options.seed) RandomTools::Seed(*m_options.seed);

    eng::DeviceInfo::Set("desktop", m_options.windowWidth, m_options.windowHeight);
    try {
        auto config = eng::Resources::LoadJson("config/app");
        eng::Application::SetIdentifier(config->value("package_id", eng::Application::identifier()));
    } catch (const std::exception& e) {
        eng::Log::Warning("App settings not read: ", e.what());
    }

    RegisterGameTypes();
    m_engine = std::make_unique<eng::Engine>();
    eng::InstallSceneLoader(*m_engine);
    eng::Log::Info("Starting scene ", m_options.scene, " (data in ", m_dataDir, ")");
    return m_engine->LoadSceneNow(m_options.scene);
}

bool GameApp::Done(int frames, double seconds) const {
    if (m_options.frames) return frames >= *m_options.frames;
    if (m_options.seconds) return seconds >= *m_options.seconds - 1e-6;
    return false;
}

int GameApp::Run() {
    if (!m_options.headless) {
        // Checked before anything is set up, so a missing display costs nothing.
        // SDL falls back to drivers that draw nowhere when there is no display.
        bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        std::string driver = ok && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!ok || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            std::fprintf(stderr,
                         "No display found (%s). Run headless instead, e.g. build/brainteaser --headless --seconds 5,\n"
                         "or start the game under a virtual display: xvfb-run build/brainteaser\n",
                         ok ? ("video driver " + driver).c_str() : SDL_GetError());
            if (ok) SDL_Quit();
            return 1;
        }
    }
    if (!Setup()) {
        if (!m_options.headless) SDL_Quit();
        return 1;
    }
    int status = m_options.headless ? RunHeadless() : RunDesktop();
    if (!m_options.headless) SDL_Quit();
    return status;
}

int GameApp::RunHeadless() {
    int frames = 0;
    double seconds = 0;
    while (!Done(frames, seconds)) {
        m_engine->Frame(kHeadlessFrame);
        ++frames;
        seconds += kHeadlessFrame;
    }
    return 0;
}

int GameApp::RunDesktop() {
    SDL_Window* window = SDL_CreateWindow("Brain Teaser", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          m_options.windowWidth, m_options.windowHeight, SDL_WINDOW_SHOWN);
    if (!window) {
        eng::Log::Error("Cannot open a window: ", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int frames = 0;
    double seconds = 0;
    bool quit = false;
    while (!quit && !Done(frames, seconds)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        m_engine->Frame(dt);
        ++frames;
        seconds += dt;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0xF6, 0xE7, 0xC8, 0xFF);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        } else {
            SDL_Delay(16);
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

std::string FindAssetsDir(const char* argv0) {
    if (const char* env = std::getenv("BT_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
    return BT_ASSETS_DIR;
}
