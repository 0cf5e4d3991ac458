#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// The account settings of the analytics service and the social SDK, which their real SDKs keep in
// a settings asset: assets/config/services.json, one section per service:
//
//   {
//     "game_analytics": {"game_key": "...", "secret_key": "...",
//                        "custom_dimensions_01": ["level-a", "level-b"],
//                        "resource_currencies": ["gold", ...], "resource_item_types": ["skin", ...]},
//     "social": {"app_id": "..."}
//   }
//
// A missing file or section reads as an empty object (logged once per section). Main thread.
class ServiceSettings {
public:
    static nlohmann::json Section(std::string_view name);
};

} // namespace eng
