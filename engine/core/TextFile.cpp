/*
 * Reads a file into a string in 64 KiB pieces, never holding more than maxBytes in it, with a
 * unique_ptr closing the file on each way out.
 */
#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace eng {

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& error) {
    std::error_code ec;
    // With an error code passed the check does not throw; a missing path counts as no folder here,
    // and fopen then gives the reason.
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder, not a file";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        if (text.size() + n > maxBytes) {
            error = "it is longer than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, n);
    }
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

} // namespace eng
