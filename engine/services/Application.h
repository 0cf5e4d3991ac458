#pragma once
#include <string>
#include <vector>

namespace eng {

// What the phone tells about the running app, and opening links. On desktop, opened
// links are logged and kept for tests and scripts instead of starting a browser.
class Application {
public:
    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    static void ClearOpenedURLs();

    // Asks the app to end after the current frame (logged); the frame loop reads it.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

} // namespace eng
