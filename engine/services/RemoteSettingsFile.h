#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// The file that plays the remote side of the remote-configuration service and of the game
// analytics service's remote settings: --remote-config FILE, or <data dir>/remote_config.json when
// that exists, or else the file shipped with the game (assets/config/remote_config.json: what the
// studio serves). One section per service; keys starting with "_" are not values but tell the
// stand-in how the service answers:
//
//   {
//     "remote_config": {
//       "_simulate": {"available": true, "fetch": "ok", "delay": 0.3},
//       "ad_banner": {"default": "a1,a2", "us": "a2,a1"},   // objects and numbers reach the
//       "ad_inter": "{\"default\": \"a2,a1\"}"              // game as their JSON text
//     },
//     "analytics": {
//       "_simulate": {"ready": true, "delay": 0.5},
//       "in_interval": "20", "show_ad": 1
//     }
//   }
//
// The file is read afresh at every fetch, so it can be edited while the game runs.
class RemoteSettingsFile {
public:
    // --remote-config FILE when given (it must then exist), else <dataDir>/remote_config.json if it
    // exists, else `shipped` if it exists, else no file: the remote side then has no values and
    // answers normally.
    static void Choose(const std::string& optionPath, const std::string& dataDir, const std::string& shipped = "");
    // Sets the file directly; empty for none.
    static void Use(std::string path);
    static std::string Path();

    struct Section {
        enum class Status { NoFile, Unreadable, Ok } status = Status::NoFile;
        nlohmann::json values = nlohmann::json::object();    // the section without "_simulate"
        nlohmann::json simulate = nlohmann::json::object();  // the section's "_simulate" block
        std::string error;                                   // why the file could not be used
        std::vector<std::string> warnings;                   // what in the section was ignored
    };
    // Any thread; it logs nothing itself (the callers log error and warnings on the main thread).
    // A missing section reads as an empty one.
    static Section Read(std::string_view section);
    // The same from the file's text; `path` names it in the error.
    static Section ReadText(std::string_view text, const std::string& path, std::string_view section);
    // Why a file cannot serve as the remote side (a folder, unreadable, too long, no JSON
    // object), or empty when it can.
    static std::string Check(const std::string& path);
    // The section's values as the texts the services hand out.
    static std::map<std::string, std::string> Texts(const nlohmann::json& values);
};

} // namespace eng
