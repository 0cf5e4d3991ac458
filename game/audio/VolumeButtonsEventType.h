#pragma once
#include <string>

// The kind of a hardware volume key press, as the phone reports it ("-1", "0", "1").
enum class VolumeButtonsEventType { VolumeDown = -1, VolumeMute = 0, VolumeUp = 1 };

// The kind's name, as scenes write it and logs show it; a value the phone should never send
// reads as its number.
inline std::string ToString(VolumeButtonsEventType e) {
    switch (e) {
    case VolumeButtonsEventType::VolumeDown: return "VolumeDown";
    case VolumeButtonsEventType::VolumeMute: return "VolumeMute";
    case VolumeButtonsEventType::VolumeUp: return "VolumeUp";
    }
    return std::to_string(static_cast<int>(e));
}
