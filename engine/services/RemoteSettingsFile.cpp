/*
 * Turns a JSON file into the simulated remote answers for one service. Choose or Use settles the
 * path, which is the only state kept and sits behind a mutex, so Read may run on another thread.
 * Read loads the text and hands it to ReadText, which splits the section into values, simulation
 * settings and warnings; Texts then flattens values to strings. Failures to open or parse come
 * back in the Section's status and error.
 */
#include "engine/services/RemoteSettingsFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace eng {
namespace {

struct State {
    std::mutex mutex;
    std::string path;
};

State& S() {
    static State s;
    return s;
}

constexpr std::size_t kMaxFileBytes = 1 << 20;

} // namespace

void RemoteSettingsFile::Choose(const std::string& optionPath, const std::string& dataDir, const std::string& shipped) {
    if (!optionPath.empty()) {
        // A path given as an option is taken unchecked: if it is bad, Read reports Unreadable
        // instead of quietly falling back to another file.
        Use(optionPath);
        return;
    }
    std::error_code ec;
    std::filesystem::path inData = std::filesystem::path(dataDir) / "remote_config.json";
    // The error_code overload keeps a failing lookup from throwing; it counts as no file. Without
    // the dataDir test, an empty directory would make the path relative and pick up a file from
    // the working directory.
    if (!dataDir.empty() && std::filesystem::is_regular_file(inData, ec)) Use(inData.string());
    else Use(!shipped.empty() && std::filesystem::is_regular_file(shipped, ec) ? shipped : std::string());
}

void RemoteSettingsFile::Use(std::string path) {
    if (!path.empty()) Log::Info("Remote settings from ", path);
    std::lock_guard lock(S().mutex);
    S().path = std::move(path);
}

std::string RemoteSettingsFile::Path() {
    std::lock_guard lock(S().mutex);
    return S().path;
}

RemoteSettingsFile::Section RemoteSettingsFile::Read(std::string_view name) {
    Section out;
    // Path returns a copy, so the lock is not held while the file is read, and a Use meanwhile
    // affects only the next Read.
    std::string path = Path();
    if (path.empty()) return out;
    out.status = Section::Status::Unreadable;
    std::optional<std::string> text = ReadTextFile(path, kMaxFileBytes, out.error);
    if (!text) {
        out.error = path + " cannot be opened: " + out.error;
        return out;
    }
    return ReadText(*text, path, name);
}

RemoteSettingsFile::Section RemoteSettingsFile::ReadText(std::string_view text, const std::string& path,
                                                          std::string_view name) {
    Section out;
    out.status = Section::Status::Unreadable;
    std::optional<nlohmann::json> parsed = TryParseJson(text, path, out.error);
    if (!parsed) return out;
    nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        out.error = path + " must hold one object with a section per service";
        return out;
    }
    out.status = Section::Status::Ok;
    auto it = root.find(name);
    if (it == root.end()) return out;
    if (!it->is_object()) {
        out.status = Section::Status::Unreadable;
        out.error = path + ": \"" + std::string(name) + "\" must be an object of keys and values";
        return out;
    }
    for (auto& [key, value] : it->items()) {
        if (key == "_simulate") {
            if (value.is_object()) out.simulate = value;
            else out.warnings.push_back(path + ": " + std::string(name) + "._simulate must be an object; ignored");
        } else if (!key.empty() && key.front() == '_') {
            out.warnings.push_back(path + ": " + std::string(name) + "." + key + " is not known; ignored");
        } else {
            out.values[key] = value;
        }
    }
    return out;
}

std::string RemoteSettingsFile::Check(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, kMaxFileBytes, error);
    if (!text) return path + " cannot be opened: " + error;
    Section root = ReadText(*text, path, {});
    return root.status == Section::Status::Unreadable ? root.error : std::string();
}

std::map<std::string, std::string> RemoteSettingsFile::Texts(const nlohmann::json& values) {
    std::map<std::string, std::string> out;
    // Strings go out without their quotes, other values as compact JSON text: "20" gives 20, the
    // number 1 gives 1, and {"us": "a2"} gives {"us":"a2"}.
    for (auto& [key, value] : values.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

} // namespace eng
