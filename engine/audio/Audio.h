#pragma once

namespace eng {

class AudioBackend;

// The backend every source plays through, chosen once by the app: the desktop app asks
// for the mixer after SDL is initialised; headless runs and tests keep the silent default.
class Audio {
public:
    // Opens the SDL_mixer device. When SDL audio or the device cannot be opened, logs one
    // line and stays silent. Returns whether the mixer is now in use.
    static bool UseMixer();
    // Closes the mixer device if open; the app calls it before SDL_Quit.
    static void UseSilent();
    static bool IsMixerActive();

    static AudioBackend& Backend();
};

} // namespace eng
