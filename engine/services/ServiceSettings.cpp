/*
 * Looks up one section of the service settings, returning an empty object when the file fails to
 * load or the section is missing or not an object.
 */
#include "engine/services/ServiceSettings.h"

#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eng {

nlohmann::json ServiceSettings::Section(std::string_view name) {
    // Keyed by section name, so a second, different problem with the same section is not logged.
    static std::set<std::string, std::less<>> warned;
    auto warnOnce = [&](const std::string& why) {
        if (warned.insert(std::string(name)).second) Log::Warning("Service settings \"", name, "\": ", why);
    };
    std::shared_ptr<const nlohmann::json> all;
    try {
        all = Resources::LoadJson("config/services");
    } catch (const std::exception& e) {
        warnOnce(std::string(e.what()) + "; running without them");
        return nlohmann::json::object();
    }
    auto it = all->find(name);
    if (it == all->end() || !it->is_object()) {
        warnOnce("missing from config/services.json; running without them");
        return nlohmann::json::object();
    }
    return *it;
}

} // namespace eng
