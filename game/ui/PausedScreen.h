#pragma once
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"
#include "game/ui/UISingletonScreen.h"

// Stops game time while it exists; a tap anywhere on it removes it and lets time run again.
class PausedScreen : public UISingletonScreen<PausedScreen>, public eng::PointerHandler {
public:
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const eng::PointerEventData& e) override;
    bool OnBack() override;

    static void Describe(eng::TypeBuilder<PausedScreen>& t) { t.Base<UISingletonScreen<PausedScreen>>(); }
};
