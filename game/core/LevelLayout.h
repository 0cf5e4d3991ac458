#pragma once
#include "engine/render/Rect.h"

namespace eng {
class Camera;
class GameObject;
class TextMesh;
} // namespace eng

// Puts a level on the screen. A level is authored for one reference play area around its
// root, 7.2 x 9 world units (the portrait phone's play area, a little taller): every
// collider and interactive element lies inside it. When the level starts, its root is scaled
// uniformly and moved so that the reference area fills the window's play area
// (ScreenBands::Play), centred; its backgrounds (LevelBackground) grow to cover the view; and
// its title moves into the title band, drawn at the interface's scale, wrapped to the band's
// width and shrunk until it takes at most three lines inside the band.
namespace LevelLayout {

constexpr eng::Rect ReferenceArea{-3.6f, -4.5f, 7.2f, 9.0f};
constexpr int MaxTitleLines = 3;
// A title is never shrunk below this share of its authored size.
constexpr float MinTitleScale = 0.5f;

// The world rectangles of the window's play area and title band, seen through the camera.
eng::Rect PlayArea(const eng::Camera& camera);
eng::Rect TitleBand(const eng::Camera& camera);

// Fits the level (and its title, if any) to the current screen. Safe to call again.
void Fit(eng::GameObject& level, eng::TextMesh* title, const eng::Camera& camera);

// Places a title in the band (world units), drawn `scale` world units per text unit.
void FitTitle(eng::TextMesh& title, eng::Rect band, float scale);

} // namespace LevelLayout
