/*
 * Counts voice ids upward from 1 across all backends.
 */
#include "engine/audio/AudioBackend.h"

namespace eng {

VoiceId AudioBackend::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

} // namespace eng
