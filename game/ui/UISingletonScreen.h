#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

// A screen of which one copy is live at a time: Instance is set when its object is made
// and cleared when it goes. Subclasses that override Awake or OnDestroy call these first.
template <typename T>
class UISingletonScreen : public UIScreen {
public:
    static eng::Ref<T> Instance;

    void Awake() override { Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance = nullptr;
    }

    static void Describe(eng::TypeBuilder<UISingletonScreen<T>>& t) { t.template Base<UIScreen>(); }
};

template <typename T> eng::Ref<T> UISingletonScreen<T>::Instance;
