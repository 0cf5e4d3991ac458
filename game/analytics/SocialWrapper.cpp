#include "game/analytics/SocialWrapper.h"

#include "engine/core/Log.h"
#include "engine/services/SocialSdk.h"

void SocialWrapper::Init() {
    eng::SocialSdk& sdk = eng::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init(
        [] {
            // Asked again at completion: the SDK in use is the one that answers.
            eng::SocialSdk& started = eng::SocialSdk::Current();
            if (started.IsInitialized()) {
                started.ActivateApp();
                eng::Log::Info("Social SDK initialised with app id ", started.AppId());
            } else {
                eng::Log::Warning("Social SDK failed to initialise");
            }
        },
        // The game does not pause while the social SDK shows its own screens.
        [](bool) {});
}
