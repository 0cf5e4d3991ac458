/*
 * Turns the held pointer into world-space segments and passes each one to the destructible sprites
 * whose layer bit is set. LateUpdate keeps the stroke state (flag, last point, last time) and
 * stamps through StampWorldSegment, where the screen-space command ends up too; neither command
 * touches that state.
 */
#include "engine/erase/StampTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// Frame times are sums of float steps: three 1/60 s frames should count as 0.05 s.
constexpr float TimeSlack = 1e-4f;

} // namespace

void StampTool::Describe(TypeBuilder<StampTool>& t) {
    t.Base<Behaviour>()
        .Field("brush", &StampTool::brush)
        .Field("delayBetweenStamps", &StampTool::delayBetweenStamps)
        .Field("layers", &StampTool::layers)
        .Method("EndStroke", &StampTool::EndStroke);
}

// The range test has to come first: shifting a 32-bit value by a negative count or by 32 and more
// is undefined.
bool StampTool::Erases(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layers) >> layer) & 1u); }

void StampTool::StampScreenSegment(Vector2 screenA, Vector2 screenB) {
    StampWorldSegment(Input::ScreenToWorld(Vector3(screenA)).xy(), Input::ScreenToWorld(Vector3(screenB)).xy());
}

void StampTool::StampWorldSegment(Vector2 worldA, Vector2 worldB) {
    for (DestructibleSprite* sprite : DestructibleSprite::All())
        if (Erases(sprite->gameObject()->layer())) sprite->StampSegment(worldA, worldB, brush);
}

void StampTool::LateUpdate() {
    if (!Input::GetMouseButton(0) || Gestures::IsBlocked(Input::pointerFingerId())) {
        m_stroking = false;
        return;
    }
    Vector2 finger = Input::ScreenToWorld(Input::mousePosition()).xy();
    float now = Time::time();
    if (!m_stroking) {
        m_stroking = true;
        StampWorldSegment(finger, finger);
    } else if (now - m_lastStampTime + TimeSlack >= delayBetweenStamps && finger != m_lastPoint) {
        StampWorldSegment(m_lastPoint, finger);
    } else {
        // Point and time stay as they were, so the next stamp still starts at the last stamped
        // point and covers the path skipped meanwhile.
        return;
    }
    m_lastPoint = finger;
    m_lastStampTime = now;
}

} // namespace eng
