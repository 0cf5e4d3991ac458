#pragma once
#include <optional>
#include <string>

// The command line of brainteaser. It is also the QA tool's interface, so names and
// meanings are kept stable for scripts and tests.
struct Options {
    bool headless = false;
    // A headless run that plays its sound through SDL's audio, in real time (SDL_AUDIODRIVER=disk
    // records it into the file SDL_DISKAUDIOFILE names).
    bool sound = false;
    std::string dataDir;
    std::optional<int> frames;
    std::optional<float> seconds;
    std::optional<unsigned> seed;
    std::string scene = "Launch";
    int windowWidth = 450, windowHeight = 800;
    bool windowSizeGiven = false;
    std::string script;
    std::string screenshot;
    std::string adSim;
    std::string remoteConfig;
    std::string country;
    std::string language;
    std::optional<int> level;
    // Plays as a device with neither volume keys nor a keyboard: levels show on-screen keys.
    bool noVolumeKeys = false;
    bool help = false;
    bool helpScript = false;  // list the script commands and exit
};

// Returns false with a message for a bad option or value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();
