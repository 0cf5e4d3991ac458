#pragma once
#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIScreen.h"

// A revive popup kept for screen assets; the fail screen offers the revive itself and the
// screen manager never opens this one.
class ReviveScreen : public UIScreen {
public:
    static void Describe(eng::TypeBuilder<ReviveScreen>& t) { t.Base<UIScreen>(); }
};
