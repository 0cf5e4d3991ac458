#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// The base of every screen.
class UIScreen : public eng::Behaviour {
public:
    static void Describe(eng::TypeBuilder<UIScreen>& t) { t.Base<eng::Behaviour>(); }
};
