#pragma once

class DeviceUtil {
public:
    // Phones with a notch at the top: iPhone X-class models by name, or a screen of their size in
    // either orientation. The model name is compared as written, letter case included.
    static bool IsIphoneXDevice();
};
