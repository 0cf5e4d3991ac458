#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/Level_Erase.h"

// The common erase level: uncover every target, while the error areas (parts of the
// picture not meant to be rubbed) grow back each time the finger is lifted without
// winning. The game flow selects the eraser and hides the tool buttons once the level
// is on screen; until then no tool is usable. A pencil drawing earns the wrong mark.
class Level_EraseCommon1 : public Level_Erase {
public:
    LevelTool FixedTool() const override { return LevelTool::Eraser; }
    std::vector<eng::Ref<eng::DestructibleSprite>> ErrorAreas;

    void OnDrawEnd() override;
    void OnEraseEnd() override;

    // Sets "succ" on Anim; the success animation's closing event calls OnSuccAnimFinish.
    eng::Routine OnSucc() override;
    void OnSuccAnimFinish() override;

    void Start() override;

    static void Describe(eng::TypeBuilder<Level_EraseCommon1>& t) {
        t.Base<Level_Erase>().Field("ErrorAreas", &Level_EraseCommon1::ErrorAreas);
    }
};
