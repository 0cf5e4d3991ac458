#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdSim.h"
#include "engine/services/Application.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/PhoneBridge.h"
#include "engine/services/PhoneBridgeStandIn.h"
#include "engine/services/RemoteSettingsFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenAdPresenter.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/Toast.h"
#include "engine/services/DeviceInfo.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/core/GameTypes.h"
#include "game/core/GamePlay.h"
#include "game/core/Level.h"
#include "game/core/LevelHost.h"
#include "game/core/SingleLevelScene.h"
#include "game/ui/LayoutCheck.h"
#include "game/ui/UIScreen.h"
#include "game/support/RandomTools.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSaveRetrySeconds = 5;
constexpr std::size_t kScriptLogLines = 20000;
constexpr int kReferenceWidth = 720, kReferenceHeight = 1280;
// The longest the window loop sleeps after a frame that drew nothing new: a change an
// Update makes on its own clock (no timer the engine knows of) shows at most this late.
constexpr double kMaxIdleWait = 0.1;
} // namespace

namespace {

// Text fields ask the phone bridge of the running engine for the on-screen keyboard.
class PhoneKeyboard : public eng::ScreenKeyboard {
public:
    void Request(bool show, bool numeric) override { eng::PhoneBridge::Current().RequestKeyboard(show, numeric); }
};

void WarnOfUnknownLanguage(const std::string& language) {
    std::string known;
    for (const auto& source : eng::LocalizationManager::Sources()) {
        if (source->LanguageIndex(language) >= 0) return;
        for (const auto& info : source->languages()) known += (known.empty() ? "" : ", ") + info.name;
    }
    eng::Log::Warning("--language ", language, ": the game has no texts in that language (it has ",
                      known.empty() ? "none" : known, "); texts fall back to English");
}

} // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "brainteaser").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/brainteaser").string();
    return "brainteaser-data";
}

GameApp::GameApp(Options options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
    m_script.reset();
    m_engine.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    eng::SettingsStore::SetCurrent(nullptr);
    eng::Log::CloseFile();
}

bool GameApp::LoadScript() {
    if (m_options.script.empty()) return true;
    std::string error;
    if (!ScriptRunner::Load(m_options.script, m_commands, error)) {
        std::fprintf(stderr, "brainteaser: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Files named on the command line that are read only later are checked now, so a bad one
// stops the run with status 2 like any other bad option.
bool GameApp::CheckOptionFiles() {
    if (m_options.remoteConfig.empty()) return true;
    std::string problem = eng::RemoteSettingsFile::Check(m_options.remoteConfig);
    if (problem.empty()) return true;
    std::fprintf(stderr, "brainteaser: cannot use the remote configuration file: %s\n", problem.c_str());
    return false;
}

// Makes the data folder and takes its lock before anything in it is opened.
bool GameApp::TakeDataFolder(bool desktop) {
    m_dataDir = m_options.dataDir.empty() ? DefaultDataDir() : m_options.dataDir;
    std::error_code ec;
    fs::create_directories(m_dataDir, ec);
    if (ec) {
        eng::Log::Error("Cannot create the data folder ", m_dataDir, ": ", ec.message());
        return false;
    }
    if (m_lock.Take(m_dataDir) != DataFolderLock::Outcome::Busy) return true;
    const std::string message = "Another copy of the game is using " + m_dataDir;
    if (desktop) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brain Teaser", message.c_str(), nullptr);
    return false;
}

bool GameApp::Setup() {
    if (!eng::Log::OpenFile((fs::path(m_dataDir) / "log.txt").string()))
        eng::Log::Warning("Cannot write ", m_dataDir, "/log.txt; logging to stderr only");
    eng::SettingsStore::SetCurrent(eng::SqliteSettingsStore::OpenOrMemory((fs::path(m_dataDir) / "settings.db").string()));
    if (m_options.level) eng::SettingsStore::Current().SetInt("LevelPlaying", *m_options.level);

    uint32_t seed = m_options.seed ? *m_options.seed
                                   : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    if (m_options.seed) eng::Random::LockSeed(seed);
    else eng::Random::InitState(seed);
    if (m_options.seed) RandomTools::Seed(*m_options.seed);

    try {
        auto config = eng::Resources::LoadJson("config/app");
        eng::Application::SetIdentifier(config->value("package_id", eng::Application::identifier()));
    } catch (const std::exception& e) {
        eng::Log::Warning("App settings not read: ", e.what());
    }
    eng::LocalizationManager::InitCurrentLanguage(m_options.language);
    // The interface's own labels; the game merges the level texts over them when it starts.
    eng::LocalizationManager::ImportFolder((fs::path(eng::Resources::Root()) / "i18n").string());
    if (!m_options.language.empty()) WarnOfUnknownLanguage(m_options.language);
    if (!m_options.adSim.empty() && !eng::AdSim::Load(m_options.adSim)) {
        std::fprintf(stderr, "brainteaser: cannot use the ad simulation file %s\n", m_options.adSim.c_str());
        m_badOption = true;
        return false;
    }
    eng::RemoteSettingsFile::Choose(m_options.remoteConfig, m_dataDir,
                                    (fs::path(eng::Resources::Root()) / "config" / "remote_config.json").string());
    eng::AnalyticsService::SetOutputDir(m_dataDir);
    if (!m_options.country.empty()) eng::PhoneBridge::SetCountryOption(m_options.country);

    RegisterGameTypes();
    m_engine = std::make_unique<eng::Engine>();
    eng::InstallSceneLoader(*m_engine, MakeSingleLevelScene);
    auto& render = eng::RenderSystem::Get();
    if (m_window) render.UseWindow(m_window);
    else {
        // Headless frames are the reference portrait screen unless --window asks for another.
        if (m_options.windowSizeGiven) render.UseHeadless(m_options.windowWidth, m_options.windowHeight);
        else render.UseHeadless(kReferenceWidth, kReferenceHeight);
        // Nobody sees a headless frame: draw only when a screenshot is taken.
        render.SetDrawEveryFrame(false);
    }
    eng::Vector2 screen = render.ScreenSize();
    eng::Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    eng::Input::Install();
    eng::PointerRouter::Install();
    ConnectScreenToWorld();
    // Presses that no interface element takes go to the topmost collider under them.
    eng::PointerRouter::SetWorldPicker([](eng::Vector2 screen) -> eng::GameObject* {
        eng::Collider2D* c = eng::Physics2D::TopmostAt(eng::Input::ScreenToWorld({screen.x, screen.y, 0}).xy());
        return c ? c->gameObject() : nullptr;
    });
    // Nobody sees a headless screen, so toasts are logged as well.
    if (auto* bridge = dynamic_cast<eng::PhoneBridgeStandIn*>(&eng::PhoneBridge::Current())) {
        bridge->SetToastPresenter([](const std::string& text) {
            eng::Log::Info("Toast: ", text);
            eng::Toast::Show(text, 3);
        });
        bridge->SetHasVolumeKeys(!m_options.noVolumeKeys);
    }
    m_engine->AddHook(eng::FrameHook::AfterFrame, [this] { WatchSaving(); });
    static PhoneKeyboard keyboard;
    eng::ScreenKeyboard::Set(&keyboard);
    if (m_window) eng::AdPresenter::SetCurrent(std::make_unique<eng::ScreenAdPresenter>());
    // What changes the screen with no timer the engine knows of: a toast fading, an ad's
    // countdown, a caret blinking, a finger held down (levels time how long it is held).
    m_engine->AddIdleCheck([] {
        bool busy = eng::Toast::IsShowing() || eng::ScreenAdPresenter::ShownFullScreen() || eng::InputField::focused() ||
                    eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0;
        return busy ? 0.0 : std::numeric_limits<double>::infinity();
    });
    ConnectPhoneKeys();
    eng::DeviceInfo::Set("desktop", static_cast<int>(screen.x), static_cast<int>(screen.y));

    eng::Log::Info("Starting scene ", m_options.scene, " (data in ", m_dataDir, ")");
    return m_engine->LoadSceneNow(m_options.scene);
}

// Scripts and gestures speak world units of the game camera.
void GameApp::ConnectScreenToWorld() {
    eng::Input::SetScreenToWorld([](eng::Vector3 s) {
        eng::Camera* cam = eng::Camera::main();
        return cam ? cam->ScreenToWorldPoint(s) : eng::Vector3((s.x - 360) / 100, (s.y - 640) / 100, 0);
    });
    eng::Input::SetWorldToScreen([](eng::Vector3 w) {
        eng::Camera* cam = eng::Camera::main();
        return cam ? cam->WorldToScreenPoint(w) : eng::Vector3(w.x * 100 + 360, w.y * 100 + 640, 0);
    });
}

// A desktop has no volume keys: Up arrow and + raise the volume, - lowers it, as the phone's
// keys would; Esc is the phone's back button. The hook runs after the input hook, so the
// frame's keys are in.
void GameApp::ConnectPhoneKeys() {
    m_engine->AddHook(eng::FrameHook::Input, [] {
        using eng::Input;
        using eng::Key;
        auto& bridge = eng::PhoneBridge::Current();
        if (Input::GetKeyDown(Key::Back)) {
            // As on a phone, the first back while typing only puts the keyboard away.
            if (eng::InputField* field = eng::InputField::focused()) field->DeactivateInputField();
            else bridge.RaiseBackKey();
        }
        // Typing "+" into a field is text, not a key press.
        if (eng::InputField::IsTyping()) return;
        if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Plus) || Input::GetKeyDown(Key::KeypadPlus) ||
            Input::GetKeyDown(Key::VolumeUp))
            bridge.RaiseVolumeKey(eng::VolumeKey::Up);
        if (Input::GetKeyDown(Key::Minus) || Input::GetKeyDown(Key::KeypadMinus) || Input::GetKeyDown(Key::VolumeDown))
            bridge.RaiseVolumeKey(eng::VolumeKey::Down);
        if (Input::GetKeyDown(Key::Mute)) bridge.RaiseVolumeKey(eng::VolumeKey::Mute);
    });
}

namespace {

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// "SuccScreen/BtnNext" names the button BtnNext somewhere inside SuccScreen: the pattern's
// names appear in the object's path in order, the last one being the object itself.
bool PathMatches(const std::string& objectPath, const std::string& pattern) {
    std::vector<std::string> have = Segments(objectPath), want = Segments(pattern);
    if (want.empty() || have.empty() || have.back() != want.back()) return false;
    size_t i = 0;
    for (const std::string& part : have)
        if (i < want.size() && part == want[i]) ++i;
    return i == want.size();
}

// A live, active object of that name carrying a screen.
bool ScreenShown(const std::string& name) {
    bool found = false;
    auto visit = [&](auto&& self, eng::GameObject* go) -> void {
        if (found || !go->activeInHierarchy()) return;
        if (go->name() == name && go->GetComponent<UIScreen>()) {
            found = true;
            return;
        }
        for (auto* child : go->transform()->children()) self(self, child->gameObject());
    };
    eng::Engine& e = eng::Engine::Get();
    for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()})
        for (auto* root : scene->roots()) visit(visit, root);
    return found;
}

} // namespace

ScriptEnvironment GameApp::Environment() {
    ScriptEnvironment env;
    env.realTime = [this] { return m_engine->time().realtime; };
    env.screenshot = [](const std::string& file) { return eng::RenderSystem::Get().SaveScreenshot(file); };
    env.uiCenter = [](const std::string& path) -> std::optional<eng::Vector2> {
        std::optional<eng::Vector2> found;
        auto visit = [&](auto&& self, eng::GameObject* go) -> void {
            if (found || !go->activeInHierarchy()) return;
            auto* rect = dynamic_cast<eng::RectTransform*>(go->transform());
            std::string p = go->transform()->Path();
            if (rect && PathMatches(p, path)) {
                eng::Rect r = rect->screenRect();
                found = eng::Vector2(r.x + r.width / 2, r.y + r.height / 2);
                return;
            }
            for (auto* child : go->transform()->children()) self(self, child->gameObject());
        };
        eng::Engine& e = eng::Engine::Get();
        for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()})
            for (auto* root : scene->roots()) visit(visit, root);
        return found;
    };
    // The current level's solution: solution.txt in the folder of the level object's name.
    env.solution = []() -> std::optional<std::string> {
        LevelHost* host = LevelHost::Current();
        eng::GameObject* level = host ? host->CurrentLevelObject() : nullptr;
        if (!level) return std::nullopt;
        std::string file = eng::Resources::Resolve("levels/" + level->name() + "/solution", {".txt"});
        if (file.empty()) return std::nullopt;
        return file;
    };
    env.playLevel = [](int level) {
        GamePlay* game = GamePlay::Instance.Get();
        if (!game) return false;
        game->Play(level);
        return true;
    };
    env.levelToWorld = [](eng::Vector3 p) {
        LevelHost* host = LevelHost::Current();
        eng::GameObject* level = host ? host->CurrentLevelObject() : nullptr;
        return level ? level->transform()->TransformPoint(p) : p;
    };
    env.objectCenter = [](const std::string& path) -> std::optional<eng::Vector3> {
        LevelHost* host = LevelHost::Current();
        eng::GameObject* level = host ? host->CurrentLevelObject() : nullptr;
        eng::Transform* t = level ? level->transform()->Find(path) : nullptr;
        eng::GameObject* go = t ? t->gameObject() : eng::GameObject::Find(path);
        if (!go) return std::nullopt;
        return go->transform()->position();
    };
    env.spriteCenter = [](const std::string& sprite) -> std::optional<eng::Vector3> {
        LevelHost* host = LevelHost::Current();
        eng::GameObject* level = host ? host->CurrentLevelObject() : nullptr;
        if (!level) return std::nullopt;
        for (eng::SpriteRenderer* r : level->GetComponentsInChildren<eng::SpriteRenderer>())
            if (r->sprite() && r->sprite()->path() == sprite) return r->transform()->position();
        return std::nullopt;
    };
    env.expectations["setting"] = [](const std::string& args) -> std::optional<std::string> {
        size_t space = args.find(' ');
        if (space == std::string::npos) return "'expect setting' needs KEY VALUE";
        std::string key = args.substr(0, space), want = args.substr(space + 1);
        auto& store = eng::SettingsStore::Current();
        eng::StoredKind kind = store.KindOf(key);
        if (kind == eng::StoredKind::None) return "no setting " + key;
        std::string have = kind == eng::StoredKind::Text ? store.GetString(key, "") : std::to_string(store.GetInt(key, 0));
        if (have == want) return std::nullopt;
        return key + " = " + have;
    };
    // The latest lines only: a script may run for hours.
    auto log = std::make_shared<eng::LogCapture>(kScriptLogLines);
    env.expectations["log"] = [log](const std::string& text) -> std::optional<std::string> {
        if (log->Contains(text)) return std::nullopt;
        return "no log line with '" + text + "' among " + std::to_string(log->Lines().size()) + " lines";
    };
    env.expectations["level"] = [](const std::string& want) -> std::optional<std::string> {
        GamePlay* game = GamePlay::Instance.Get();
        if (!game) return "no game flow in this scene";
        std::string have = std::to_string(game->CurrentLevel());
        if (have == want) return std::nullopt;
        return "level " + have;
    };
    env.expectations["state"] = [](const std::string& want) -> std::optional<std::string> {
        GamePlay* game = GamePlay::Instance.Get();
        if (!game) return "no game flow in this scene";
        static const char* const names[] = {"Hall", "Gaming", "Result"};
        std::string have = names[static_cast<int>(game->GameState)];
        if (have == want) return std::nullopt;
        return "state " + have;
    };
    env.expectations["screen"] = [](const std::string& name) -> std::optional<std::string> {
        if (ScreenShown(name)) return std::nullopt;
        return "no active screen " + name;
    };
    env.expectations["no-screen"] = [](const std::string& name) -> std::optional<std::string> {
        if (!ScreenShown(name)) return std::nullopt;
        return "screen " + name + " is up";
    };
    env.expectations["layout"] = [](const std::string&) -> std::optional<std::string> {
        LevelHost* host = LevelHost::Current();
        std::vector<std::string> problems = LayoutCheck::Problems(host ? host->CurrentLevelObject() : nullptr, host ? host->LevelCamera() : nullptr);
        if (problems.empty()) return std::nullopt;
        std::string all = std::to_string(problems.size()) + " layout problems";
        for (const std::string& p : problems) all += "\n    " + p;
        return all;
    };
    env.expectations["wrong-mark"] = [](const std::string&) -> std::optional<std::string> {
        if (Level::WrongMarksShown() > 0) return std::nullopt;
        return "no wrong mark was shown";
    };
    env.expectations["event"] = [](const std::string& id) -> std::optional<std::string> {
        auto* analytics = dynamic_cast<eng::AnalyticsStandIn*>(&eng::AnalyticsService::Current());
        if (!analytics) return "no analytics stand-in";
        for (const auto& e : analytics->Events())
            if (e.value("event_id", "") == id) return std::nullopt;
        return "no event " + id + " among " + std::to_string(analytics->Events().size());
    };
    return env;
}

bool GameApp::Done(int frames, double seconds) const {
    if (m_options.frames && frames >= *m_options.frames) return true;
    if (m_options.seconds && seconds >= *m_options.seconds - 1e-6) return true;
    // Without a limit the game runs until its window closes (or, headless, until killed).
    return false;
}

SDL_Window* GameApp::OpenWindow() {
    int w = m_options.windowWidth, h = m_options.windowHeight;
    if (!m_options.windowSizeGiven) {
        // Portrait, 9:16, as tall as the display allows with room for the window frame.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) {
            h = usable.h * 9 / 10;
            w = h * 9 / 16;
        }
    }
    SDL_Window* window = SDL_CreateWindow("Brain Teaser", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window) eng::Log::Error("Cannot open a window: ", SDL_GetError());
    return window;
}

// A full or read-only disk: the player hears of it once each time saving stops, and the
// store tries again every few seconds, so progress made meanwhile reaches the disk as soon
// as there is room.
void GameApp::WatchSaving() {
    eng::SettingsStore& store = eng::SettingsStore::Current();
    if (store.CanSave()) {
        m_toldCannotSave = false;
        return;
    }
    const double now = m_engine->time().realtime;
    if (!m_toldCannotSave) {
        m_toldCannotSave = true;
        m_nextSaveRetry = now + kSaveRetrySeconds;
        eng::PhoneBridge::Current().ShowToast("Progress can't be saved: the disk is full or read-only");
    } else if (now >= m_nextSaveRetry) {
        m_nextSaveRetry = now + kSaveRetrySeconds;
        store.RetrySaving();
    }
}

int GameApp::Run() {
    if (!LoadScript() || !CheckOptionFiles()) return 2;
    bool desktop = !m_options.headless;
    if (!TakeDataFolder(desktop)) return 1;
    if (desktop) {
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
        m_window = OpenWindow();
        if (!m_window) {
            SDL_Quit();
            return 1;
        }
        // Without a sound device the game plays on silently.
        eng::Audio::UseMixer();
    } else if (m_options.sound) {
        eng::Audio::UseMixer();
    }
    int status = Setup() ? Loop(desktop) : (m_badOption ? 2 : 1);
    if (!desktop && m_options.sound) {
        eng::Audio::UseSilent();
        SDL_Quit();
    }
    if (desktop) {
        eng::Audio::UseSilent();
        m_script.reset();
        m_engine.reset();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_Quit();
    }
    return status;
}

int GameApp::Loop(bool desktop) {
    if (!m_commands.empty() || !m_options.script.empty()) m_script = std::make_unique<ScriptRunner>(std::move(m_commands), Environment());
    Uint64 last = desktop ? SDL_GetPerformanceCounter() : 0;
    const double freq = desktop ? static_cast<double>(SDL_GetPerformanceFrequency()) : 1;
    // A headless run with sound keeps its 1/60 s frames to the clock the sound device plays by.
    const bool paced = !desktop && m_options.sound;
    auto frameStart = std::chrono::steady_clock::now();
    int frames = 0;
    double seconds = 0;
    bool quit = false;
    eng::Application::ClearQuitRequest();
    while (!quit && !eng::Application::QuitRequested() && !Done(frames, seconds)) {
        if (m_script && !m_script->BeforeFrame()) break;
        float dt = kFrame;
        bool hadEvents = false;
        if (desktop) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                hadEvents = true;
                if (e.type == SDL_QUIT) quit = true;
                else if (e.type == SDL_WINDOWEVENT &&
                         (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                          e.window.event == SDL_WINDOWEVENT_RESTORED))
                    eng::RenderSystem::Get().Invalidate();
                else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                    std::string file = (fs::path(m_dataDir) / ("screenshot-" + std::to_string(SDL_GetTicks()) + ".png")).string();
                    if (eng::RenderSystem::Get().SaveScreenshot(file)) eng::Log::Info("Screenshot saved: ", file);
                }
                eng::FeedSdlEvent(e);
            }
            Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>((now - last) / freq);
            last = now;
        }
        m_engine->Frame(dt);
        ++frames;
        seconds += dt;
        if (desktop) {
            m_stats.AfterFrame(eng::RenderSystem::Get().lastFrameChanged(), m_engine->time().realtime);
            WaitAfterFrame(hadEvents, last, freq);
        }
        if (paced) {
            frameStart += std::chrono::microseconds(static_cast<int64_t>(kFrame * 1e6));
            std::this_thread::sleep_until(frameStart);
        }
    }
    m_stats.Write(frames);
    return Finish();
}

// A frame that was shown is followed at once by the next (the renderer's vsync paces
// those). After one that would have looked like the last, the loop waits: until input or
// the engine's next timer when nothing is due (an idle screen costs nothing), else to the
// next 1/60 s, since no present paced the frame. A script drives its frames itself, but
// lets the game sleep through its "wait"s as a player's idle hands would.
void GameApp::WaitAfterFrame(bool hadEvents, uint64_t frameStart, double freq) {
    if (eng::RenderSystem::Get().lastFrameChanged()) return;
    double due = m_script ? m_script->SecondsOfWaitLeft() : kMaxIdleWait;
    if (m_script && due <= 0) return;
    const double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
    double wait = kFrame - spent;
    if (!hadEvents) wait = std::max(wait, std::min({m_engine->SecondsUntilDue(), due, kMaxIdleWait}) - spent);
    if (wait <= 0.001) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
}

int GameApp::Finish() {
    if (!m_options.screenshot.empty() && !eng::RenderSystem::Get().SaveScreenshot(m_options.screenshot)) {
        eng::Log::Error("Cannot write the screenshot ", m_options.screenshot);
        return 1;
    }
    if (m_script && m_script->scriptError()) return 2;
    if (m_script && m_script->failures() > 0) return 1;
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
