#pragma once
#include "game/analytics/IAnalysis.h"

// Starts the social SDK (eng::SocialSdk::Current()) and tells it that the app was activated.
// A failed start is only logged; the game runs on without the SDK.
class SocialWrapper : public IAnalysis {
public:
    void Init() override;
};
