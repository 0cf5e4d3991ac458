#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// Does for a level hosted on its own (a single-level scene) what the game flow does for
// the common erase and pencil levels one frame after it created them, after their own
// start-up: selects their one tool and hides both tool buttons.
class CommonToolSetup : public eng::Behaviour {
public:
    eng::Ref<Level_EraseDrawBase> Level;
    // The eraser for the common erase levels, the pencil for the common pencil level.
    bool UseErase = false;

    void Start() override;

    // The game flow's step, for any caller that has the level at hand.
    static void SelectOnlyTool(Level_EraseDrawBase& level, bool useErase);

    static void Describe(eng::TypeBuilder<CommonToolSetup>& t) {
        t.Base<eng::Behaviour>().Field("Level", &CommonToolSetup::Level).Field("UseErase", &CommonToolSetup::UseErase);
    }

private:
    eng::Routine SetUpNextFrame();
};
