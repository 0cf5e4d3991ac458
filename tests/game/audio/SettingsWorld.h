#pragma once
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/services/PhoneBridgeStandIn.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/audio/SettingsTypes.h"
#include "game/ui/AboveBannerBand.h"
#include "game/audio/VibratorAndroid.h"
#include "game/core/GGame.h"
#include "game/core/User.h"
#include "game/support/SupportTypes.h"
#include "tests/game/ads/AdsWorld.h"

namespace settings_test {

// A fresh install (in-memory store and profile, analytics events readable) with the
// interface, animation and settings components registered, and the desktop's phone bridge.
class SettingsWorld : public ads_test::AdsWorld {
protected:
    SettingsWorld() {
        RegisterSupportTypes();
        RegisterSettingsTypes();
        // The settings screen stands above the banner band.
        eng::TypeRegistry::Register<AboveBannerBand>("AboveBannerBand");
    }
    ~SettingsWorld() override { VibratorAndroid::IsAndroid = m_wasAndroid; }

    static User& Profile() { return *GGame::Game::User(); }
    static eng::PhoneBridgeStandIn& Phone() { return dynamic_cast<eng::PhoneBridgeStandIn&>(eng::PhoneBridge::Current()); }
    // The stored integer under a key, -1 when the key was never written.
    static int Stored(const std::string& key) { return eng::SettingsStore::Current().GetInt(key, -1); }

    eng::Canvas* MakeCanvas() {
        eng::GameObject* go = Make("Canvas");
        go->AddComponent<eng::RectTransform>();
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->UpdateLayout();
        return canvas;
    }

    static eng::Vector2 Centre(const eng::Component* c) {
        return static_cast<eng::RectTransform*>(c->transform())->screenRect().center();
    }

private:
    bool m_wasAndroid = VibratorAndroid::IsAndroid;
};

} // namespace settings_test
