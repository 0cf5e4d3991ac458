#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

// A full-screen input surface under the screens; what it gets goes to the game flow.
class TouchPad : public eng::Behaviour, public eng::PointerHandler {
public:
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;

    static void Describe(eng::TypeBuilder<TouchPad>& t) { t.Base<eng::Behaviour>(); }
};
