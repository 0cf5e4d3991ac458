/*
 * Forwards finger, swipe and handler calls to the current input system, giving empty or neutral
 * answers when there is none. The pinch and delta functions work solely on the span they are
 * given, so a caller may pass a chosen subset of fingers.
 */
#include "engine/input/Gestures.h"

#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// In pixels. A smaller starting spread would make the ratio explode or divide by zero.
constexpr float MinSpread = 1e-3f;

// Mean distance of the points from their centroid; the set must not be empty. Points at x = 100
// and x = 300 have centre 200 and spread 100.
template <typename Point> float Spread(std::span<const Finger> fingers, Point point) {
    Vector2 centre;
    for (const Finger& f : fingers) centre += point(f);
    centre = centre / static_cast<float>(fingers.size());
    float total = 0;
    for (const Finger& f : fingers) total += Vector2::Distance(point(f), centre);
    return total / static_cast<float>(fingers.size());
}

// Both spreads cover the same fingers, so with lastScreen a finger that has just joined counts at
// the same point on both sides and causes no jump. A spread going from 100 to 200 gives 2.
template <typename Point> float Factor(std::span<const Finger> fingers, Point before) {
    if (fingers.size() < 2) return 1;
    float from = Spread(fingers, before);
    if (from < MinSpread) return 1;
    return Spread(fingers, [](const Finger& f) { return f.screen; }) / from;
}

} // namespace

std::vector<Finger> Gestures::Fingers() {
    auto* sys = InputSystem::Current();
    return sys ? sys->GestureFingers() : std::vector<Finger>{};
}

void Gestures::MarkBlocked(int fingerId) {
    if (auto* sys = InputSystem::Current()) sys->gestures().MarkBlocked(fingerId);
}

bool Gestures::IsBlocked(int fingerId) {
    auto* sys = InputSystem::Current();
    if (!sys) return false;
    // Searches the tracker's own list, because Fingers() leaves blocked fingers out.
    for (const Finger& f : sys->gestures().fingers())
        if (f.id == fingerId) return f.blocked;
    return false;
}

float Gestures::PinchFactor(std::span<const Finger> fingers) {
    return Factor(fingers, [](const Finger& f) { return f.startScreen; });
}

float Gestures::FramePinchFactor(std::span<const Finger> fingers) {
    return Factor(fingers, [](const Finger& f) { return f.lastScreen; });
}

Vector2 Gestures::ScreenDelta(std::span<const Finger> fingers) {
    if (fingers.empty()) return {};
    Vector2 sum;
    // Opposite movements cancel: +10 and -10 average to 0, so a symmetric pinch does not pan.
    for (const Finger& f : fingers) sum += f.ScreenDelta();
    return sum / static_cast<float>(fingers.size());
}

Vector3 Gestures::WorldDelta(std::span<const Finger> fingers) {
    if (fingers.empty()) return {};
    Vector3 sum;
    for (const Finger& f : fingers) sum += f.WorldDelta();
    return sum / static_cast<float>(fingers.size());
}

std::vector<Swipe> Gestures::Swipes() {
    auto* sys = InputSystem::Current();
    return sys ? sys->gestures().swipes() : std::vector<Swipe>{};
}

int Gestures::AddHandler(Handler fn) {
    auto* sys = InputSystem::Current();
    // Without an input system the handler is discarded and the id is 0.
    return sys ? sys->AddGestureHandler(std::move(fn)) : 0;
}

void Gestures::RemoveHandler(int id) {
    if (auto* sys = InputSystem::Current()) sys->RemoveGestureHandler(id);
}

} // namespace eng
