#pragma once
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Rect.h"

namespace eng {

class Renderer;

// An orthographic view of the world onto the whole screen: orthographicSize world units
// from the centre to the top edge, centred on the camera's position and turned with its
// rotation. Screen coordinates are pixels, origin bottom-left, y up; the screen size is
// the render system's.
class Camera : public Behaviour {
public:
    ~Camera() override;
    static void Describe(TypeBuilder<Camera>& t);

    // The first enabled camera (in the order cameras were enabled), or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    // Whether any enabled camera sees the renderer (see IsVisible).
    static bool IsVisibleToAnyCamera(const Renderer& renderer);

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }

    Vector2 screenSize() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // z of the result is the camera's z plus the screen point's z, as a distance in front.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // z of the result is the world point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Affine2 WorldToScreenMatrix() const;
    // The world rectangle the camera sees (its bounding box when the camera is turned).
    Rect ViewBounds() const;
    // The renderer is enabled in an active object, has something to draw and its bounds
    // meet this camera's view.
    bool IsVisible(const Renderer& renderer) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_orthographicSize = 6.4f;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1};
};

} // namespace eng
