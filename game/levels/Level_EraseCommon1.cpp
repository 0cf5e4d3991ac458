/*
 * An erase level that starts with both tools off and repairs its error areas whenever an erase
 * ends. The base class's Start runs first, then the tools are switched off, so the player cannot
 * rub until something selects the eraser.
 */
#include "game/levels/Level_EraseCommon1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Level_EraseCommon1::Start() {
    Level_Erase::Start();
    if (Pencil) Pencil->SetEnable(false);
    if (Eraser) Eraser->SetActive(false);
    else eng::Log::Error("Level '", name(), "' has no Eraser: nothing can be rubbed");
    if (PencilButton) PencilButton->SetSelect(false);
    if (EraserButton) EraserButton->SetSelect(false);
}

void Level_EraseCommon1::OnEraseEnd() {
    for (const eng::Ref<eng::DestructibleSprite>& area : ErrorAreas)
        if (area) area->Restore();
}

void Level_EraseCommon1::OnDrawEnd() { RejectPencilDrawing(); }

eng::Routine Level_EraseCommon1::OnSucc() { return PlaySuccAnim(); }

void Level_EraseCommon1::OnSuccAnimFinish() { ReportWin(); }
