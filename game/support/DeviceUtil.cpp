/*
 * Looks for a notched screen by model prefix first, then by an exact match of the pixel size
 * against a short list.
 */
#include "game/support/DeviceUtil.h"

#include <string>
#include <utility>

#include "engine/services/DeviceInfo.h"

bool DeviceUtil::IsIphoneXDevice() {
    const std::string& model = eng::DeviceInfo::Model();
    // A prefix match accepts any suffix, such as "iPhone11,8".
    if (model.starts_with("iPhone10") || model.starts_with("iPhone11")) return true;
    constexpr std::pair<int, int> notchedScreens[] = {{2436, 1125}, {1125, 2436}, {720, 1560}, {1560, 720}};
    std::pair<int, int> screen{eng::DeviceInfo::ScreenWidth(), eng::DeviceInfo::ScreenHeight()};
    for (auto size : notchedScreens)
        if (size == screen) return true;
    return false;
}
