#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Listens to the phone's back key (on the desktop Esc, in scripts "key back") through the phone
// bridge and hands each press to the screen manager, which gives it to the topmost screen.
// It sits on the screen manager's object; the bridge finds it by that object's name.
class BackKey : public eng::Behaviour {
public:
    // Called by the phone bridge, once per press.
    void _OnBackKey();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<BackKey>& t) {
        t.Base<eng::Behaviour>().Method("_OnBackKey", &BackKey::_OnBackKey);
    }
};
