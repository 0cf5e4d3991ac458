#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

// On an object with a collider: a press reports the object itself, then a plain click.
// The pointer routing calls OnPointerDown when the press lands on the collider.
class Clickable2d : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Event<eng::Ref<eng::Transform>> OnClickItem;
    eng::Event<> OnClick;

    void OnPointerDown(const eng::PointerEventData& data) override;

    static void Describe(eng::TypeBuilder<Clickable2d>& t) {
        t.Base<eng::Behaviour>().Field("OnClickItem", &Clickable2d::OnClickItem).Field("OnClick", &Clickable2d::OnClick);
    }

protected:
    // Both events, in order; subclasses that filter presses call it once they accept one.
    void RaiseClick();
};
