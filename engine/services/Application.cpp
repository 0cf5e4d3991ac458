/*
 * Records the app's identifier, the links it asked to open and its quit request in one
 * process-wide state, acting on none of them itself.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

struct State {
    std::string identifier = "com.studio.brainteaser";
    std::vector<std::string> opened;
    bool quit = false;
};

// Built on first use, so it is ready even for calls made during static initialisation.
State& S() {
    static State s;
    return s;
}

} // namespace

const std::string& Application::identifier() { return S().identifier; }
void Application::SetIdentifier(std::string id) { S().identifier = std::move(id); }

void Application::OpenURL(const std::string& url) {
    Log::Info("Open URL: ", url);
    S().opened.push_back(url);
}

const std::vector<std::string>& Application::OpenedURLs() { return S().opened; }
void Application::ClearOpenedURLs() { S().opened.clear(); }

void Application::Quit() {
    // Logs only the first request until ClearQuitRequest.
    if (!S().quit) Log::Info("Application: quit");
    S().quit = true;
}

bool Application::QuitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }

} // namespace eng
