/*
 * Passes on messages that the header's switch check let through, and sets Enable from the ad
 * settings; the overload that loads the file leaves the checking to the other.
 */
#include "game/ads/Logger.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/ads/ToastMessage.h"

bool Logger::Enable = false;
bool Logger::DEBUG = false;

void Logger::Write(const std::string& message) {
    // The switches are tested separately, since a message arrives here when either one is on.
    if (Enable) eng::Log::Info("[ads]", message);
    if (DEBUG) ToastMessage::Instance().showToastOnUiThread(message);
}

void Logger::LoadSwitches() {
    std::shared_ptr<const nlohmann::json> settings;
    try {
        settings = eng::Resources::LoadJson("config/ads");
    } catch (const std::exception&) {
        // The ad ids reader reports an unreadable file already; the log simply stays as it is.
        return;
    }
    if (settings) LoadSwitches(*settings);
}

void Logger::LoadSwitches(const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    auto it = settings.find("log");
    if (it == settings.end()) return;
    // get<bool> throws on any other type, so "log": 1 has to be turned away here, leaving Enable
    // unchanged.
    if (!it->is_boolean()) {
        eng::Log::Warning("Ad log switch \"log\" in the ad settings must be true or false; the ad log stays ",
                          Enable ? "on" : "off");
        return;
    }
    Enable = it->get<bool>();
}
