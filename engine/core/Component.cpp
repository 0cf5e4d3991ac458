/*
 * Reads transform and name through the owning game object; without one they are null and a shared
 * empty string.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

} // namespace eng
