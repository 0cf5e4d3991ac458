/*
 * Holds the work of the rate and test events, and builds the store page address.
 */
#include "game/events/GameEvents.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"

namespace {
const char* const kDefaultStoreUrl = "market://details?id=";
}

std::string StorePageUrl() {
    std::string store = kDefaultStoreUrl;
    // A missing key, an unreadable file or a value of the wrong type all leave the default in
    // place.
    try {
        auto config = eng::Resources::LoadJson("config/app");
        store = config->value("store_details_url", store);
    } catch (const std::exception& e) {
        eng::Log::Warning("Store address not configured, using the default: ", e.what());
    }
    // The identifier is appended as it is, so a configured address must end right where it
    // belongs.
    return store + eng::Application::identifier();
}

void RateEvent::Run() { eng::Application::OpenURL(StorePageUrl()); }

void TestEvent::Run() { eng::Log::Info("test"); }
