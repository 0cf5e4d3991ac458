#pragma once
#include <string>

namespace eng {

// The device model and screen size the game may ask about (notch and tablet checks). The app fills it
// once at start-up, before the first scene loads; tests set it per case. Until then it describes the
// desktop build's default portrait window. Read and written on the main thread only.
class DeviceInfo {
public:
    static const std::string& Model();
    static int ScreenWidth();
    static int ScreenHeight();
    static void Set(std::string model, int width, int height);
};

} // namespace eng
