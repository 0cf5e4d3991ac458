#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/PlatformService.h"

namespace eng {

// The social SDK: started once, then told each time the app is activated. The stand-in is
// SocialSdkStandIn; a real SDK replaces it through SetCurrent.
// Main thread only; the completions come on the main thread, never inside Init.
class SocialSdk : public PlatformService {
public:
    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onInitComplete` comes once it has tried, whether or not it succeeded (ask
    // IsInitialized). `onGameHidden(isGameShown)` comes when the SDK covers or uncovers the game
    // with its own screens. A call while started or starting only reports again.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onGameHidden) = 0;
    // Tells the SDK that the app came to the foreground; ignored (logged) before it has started.
    virtual void ActivateApp() = 0;
    // The app id the SDK is configured with.
    virtual std::string AppId() const = 0;

    // The running engine's SDK: the stand-in until another is set; nullptr brings it back.
    static SocialSdk& Current();
    static void SetCurrent(std::unique_ptr<SocialSdk> sdk);
};

} // namespace eng
