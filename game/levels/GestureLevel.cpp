#include "game/levels/GestureLevel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"

void GestureLevel::Start() {
    m_handler = eng::Gestures::AddHandler([this](std::span<const eng::Finger> fingers) {
        // The kit calls every handler; a level switched off for a while hears nothing.
        if (gameObject()->activeInHierarchy()) OnGesture(fingers);
    });
}

void GestureLevel::OnDestroy() {
    if (m_handler) eng::Gestures::RemoveHandler(m_handler);
    m_handler = 0;
}

void GestureLevel::OnGesture(std::span<const eng::Finger>) {}

void GestureLevel::OnDrop(eng::Ref<eng::Transform>) {
    if (IsGaming()) ShowWrongTip();
}
