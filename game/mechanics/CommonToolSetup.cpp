/*
 * Gives a level its single tool one frame after Start, through a routine that ends in the static
 * SelectOnlyTool.
 */
#include "game/mechanics/CommonToolSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CommonToolSetup::SelectOnlyTool(Level_EraseDrawBase& level, bool useErase) {
    level.SetUseErase(useErase);
    if (level.PencilButton) level.PencilButton->gameObject()->SetActive(false);
    if (level.EraserButton) level.EraserButton->gameObject()->SetActive(false);
}

void CommonToolSetup::Start() {
    if (!Level) {
        eng::Log::Error("CommonToolSetup on '", gameObject()->name(), "' has no Level");
        return;
    }
    StartRoutine(SetUpNextFrame(), "SetUpNextFrame");
}

eng::Routine CommonToolSetup::SetUpNextFrame() {
    co_await eng::NextFrame();
    // Tested again because the level may have gone during the frame waited.
    if (Level) SelectOnlyTool(*Level, UseErase);
}
