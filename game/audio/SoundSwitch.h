#pragma once

// The sound setting works through the engine's master volume, 1 with sound on and 0 with
// it off, so that every sound of the game falls silent together. The master volume is not
// stored: the game flow sets it from the stored SoundEnable flag (on for a new player) when
// it starts, and the settings screen and the sound buttons bring it in line again each time
// they are shown.
class SoundSwitch {
public:
    // The stored flag.
    static bool Enabled();
    // Sets the master volume from the stored flag; returns the flag.
    static bool Apply();
    // Flips sound through the master volume: from exactly 0 to 1 (flag on) or from exactly 1
    // to 0 (flag off). A volume in between was set by something else; then neither the
    // volume nor the flag changes, and the volume is brought back in line with the flag
    // only when a switch is next shown.
    static void Toggle();
};
