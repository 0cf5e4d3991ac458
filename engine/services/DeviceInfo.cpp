/*
 * Keeps one process-wide record of model and screen size, created on first use and overwritten as
 * a whole by Set; a reference obtained from Model() shows the new text afterwards.
 */
#include "engine/services/DeviceInfo.h"

#include <utility>

namespace eng {
namespace {

struct DeviceState {
    std::string model = "desktop";
    int width = 720;
    int height = 1280;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

} // namespace

const std::string& DeviceInfo::Model() { return State().model; }

int DeviceInfo::ScreenWidth() { return State().width; }

int DeviceInfo::ScreenHeight() { return State().height; }

void DeviceInfo::Set(std::string model, int width, int height) {
    auto& s = State();
    s.model = std::move(model);
    s.width = width;
    s.height = height;
}

} // namespace eng
