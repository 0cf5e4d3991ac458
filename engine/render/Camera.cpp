/*
 * Maps between world and screen space for an orthographic view and decides which renderers fall
 * inside it. Enabling a camera adds it to the render system's list, and disabling or destroying it
 * takes it out; the static lookups read that list. The point conversions and the view bounds all
 * derive from WorldToScreenMatrix, so a change there carries through to picking and visibility
 * alike.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace eng {

// Find may return null, so a camera that outlives the render system has nothing to do here.
Camera::~Camera() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Base<Behaviour>()
        .Property<float>("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor);
}

Camera* Camera::main() {
    RenderSystem* s = RenderSystem::Find();
    return s && !s->cameras().empty() ? s->cameras().front() : nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Gives the returned reference something to point at when there is no render system.
    static const std::vector<Camera*> none;
    RenderSystem* s = RenderSystem::Find();
    return s ? s->cameras() : none;
}

bool Camera::IsVisibleToAnyCamera(const Renderer& renderer) {
    for (Camera* c : allCameras())
        if (c->IsVisible(renderer)) return true;
    return false;
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused too. Zero must never be stored, because the
    // scale divides by this size.
    if (!(size > 0)) {
        Log::Warning("Camera '", name(), "': orthographic size must be positive, not ", size);
        return;
    }
    m_orthographicSize = size;
}

Vector2 Camera::screenSize() const { return RenderSystem::Get().ScreenSize(); }

float Camera::aspect() const {
    Vector2 s = screenSize();
    // A screen without height yields 1 instead of a division by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::pixelsPerUnit() const { return screenSize().y / (2 * m_orthographicSize); }

Affine2 Camera::WorldToScreenMatrix() const {
    Vector2 s = screenSize();
    // The size is half the view's height: with 6.4 on a 720 pixel high screen, 720 / 12.8 gives
    // 56.25 pixels per unit.
    float ppu = s.y / (2 * m_orthographicSize);
    Vector3 p = transform()->position();
    // screen = centre + ppu * R(-rotation) * (world - camera)
    Affine2 toCamera = Affine2::TRS({}, -transform()->rotation(), {ppu, ppu}) * Affine2::TRS({-p.x, -p.y}, 0, {1, 1});
    // The rightmost factor applies first: move the camera to the origin, turn and scale, then
    // shift to the screen's centre. The camera's own position thus lands exactly mid-screen.
    Affine2 toScreen = Affine2::TRS({s.x * 0.5f, s.y * 0.5f}, 0, {1, 1});
    return toScreen * toCamera;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = WorldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 w = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    return {w.x, w.y, transform()->position().z + screen.z};
}

Rect Camera::ViewBounds() const {
    Vector2 s = screenSize();
    Affine2 toWorld = WorldToScreenMatrix().Inverse();
    // Starts as an empty rectangle at one corner and grows over the other three. Under rotation
    // any corner can be the extreme one, so all four are needed.
    Vector2 c0 = toWorld.Apply({0, 0});
    Rect r{c0.x, c0.y, 0, 0};
    for (Vector2 corner : {Vector2{s.x, 0}, Vector2{s.x, s.y}, Vector2{0, s.y}}) r = r.Encapsulate(toWorld.Apply(corner));
    return r;
}

bool Camera::IsVisible(const Renderer& renderer) const {
    // The state checks come first, so bounds and the inverse matrix are only computed for
    // renderers that could be drawn.
    return renderer.isActiveAndEnabled() && renderer.HasContent() && renderer.bounds().Overlaps(ViewBounds());
}

void Camera::OnEnable() { RenderSystem::Get().Add(this); }

void Camera::OnDisable() {
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(this);
}

} // namespace eng
