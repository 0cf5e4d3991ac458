/*
 * Converts the finger's screen position to world units, or to pixels of a screen 720 wide.
 */
#include "game/mechanics/FingerPoint.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/LevelHost.h"

eng::Vector3 FingerWorldPoint() {
    LevelHost* host = LevelHost::Current();
    eng::Camera* cam = host ? host->LevelCamera() : nullptr;
    if (!cam) cam = eng::Camera::main();
    eng::Vector3 screen = eng::Input::mousePosition();
    eng::Vector3 world = cam ? cam->ScreenToWorldPoint(screen) : eng::Input::ScreenToWorld(screen);
    world.z = 0;
    return world;
}

eng::Vector2 FingerReferencePixels() {
    constexpr float ReferenceWidth = 720;
    eng::Vector2 screen = eng::Input::mousePosition().xy();
    int width = eng::Input::screenWidth();
    // Both axes use the width's ratio: on a screen 1440 wide, (300, 800) becomes (150, 400). A
    // width of 0 leaves the position unscaled.
    return width > 0 ? screen * (ReferenceWidth / static_cast<float>(width)) : screen;
}
