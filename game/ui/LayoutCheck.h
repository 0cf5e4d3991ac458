#pragma once
#include <string>
#include <vector>

namespace eng {
class Camera;
class GameObject;
} // namespace eng

// Checks what the player sees against the screen's bands (ScreenBands), for QA scripts
// ("expect layout") and the layout test. On the play screen: every collider and interactive
// interface element of the level lies inside the play area, no button of the play screen
// overlaps one, and the title's drawn text lies inside the title band. On every screen and
// popup that stands above the banner band (AboveBannerBand): its buttons and texts lie above
// the band and on the screen, and each text's drawn block lies inside its panel (the nearest
// picture around it). Each problem is one line naming the element and the rectangles.
namespace LayoutCheck {

// `level` may be null (no level on screen); `camera` is the level's camera.
std::vector<std::string> Problems(eng::GameObject* level, const eng::Camera* camera);

} // namespace LayoutCheck
