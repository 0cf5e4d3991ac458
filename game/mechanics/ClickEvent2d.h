#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

// On a part of an item that carries a collider: a press reports the item, the part's
// parent, so one item can be pressed through several child colliders. The pointer
// routing calls OnPointerDown when the press lands on this object's collider.
class ClickEvent2d : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Event<eng::Ref<eng::Transform>> onClick;

    void OnPointerDown(const eng::PointerEventData& data) override;

    static void Describe(eng::TypeBuilder<ClickEvent2d>& t) {
        t.Base<eng::Behaviour>().Field("onClick", &ClickEvent2d::onClick);
    }
};
