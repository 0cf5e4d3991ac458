#pragma once
#include "engine/render/Rect.h"

namespace eng {
class Camera;
}

// The bands of the play screen, in reference pixels of the overlay canvas (origin at the
// bottom-left corner of the screen, see eng::Canvas). At the bottom lies the band kept for the
// banner, above it the band of the play screen's buttons; at the top the title band, between
// the home and settings buttons; the level's play area is what is left between them. The
// banner band is kept whether or not a banner shows, so nothing moves when one arrives, and
// every screen and popup keeps its buttons above it (AboveBannerBand).
namespace ScreenBands {

constexpr float BottomBandHeight = 128;
constexpr float TitleBandHeight = 176;
// The home and settings buttons are 96 pixels wide, 18 in from the corners; plus a gap.
constexpr float TitleSideInset = 126;

float BannerBandHeight();
eng::Rect Banner();
eng::Rect Bottom();
eng::Rect Title();
eng::Rect Play();

// Reference pixels to screen pixels.
eng::Rect ToScreen(eng::Rect reference);
// Screen pixels to the world rectangle the camera shows there.
eng::Rect ToWorld(eng::Rect screen, const eng::Camera& camera);

} // namespace ScreenBands
