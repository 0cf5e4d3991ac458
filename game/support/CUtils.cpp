#include "game/support/CUtils.h"

#include <cctype>
#include <string>
#include <string_view>

#include "engine/services/DeviceInfo.h"

bool CUtils::IsIpad() {
    std::string model = eng::DeviceInfo::Model();
    for (char& c : model) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view trimmed = model;
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = trimmed.find_first_not_of(blanks);
    if (first == std::string_view::npos) return false;
    trimmed.remove_prefix(first);
    return trimmed.starts_with("ipad");
}
