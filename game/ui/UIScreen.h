#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// The base of every screen.
class UIScreen : public eng::Behaviour {
public:
    // The back key reaches the topmost active screen first (UIManager::OnBack). A screen that
    // answers it does what its own way back does (close, "no", home) and returns true; a screen
    // busy with something that must not be cut short returns true as well and does nothing, so
    // one press is one step. False passes the key on to the screens below.
    virtual bool OnBack() { return false; }

    static void Describe(eng::TypeBuilder<UIScreen>& t) { t.Base<eng::Behaviour>(); }
};
