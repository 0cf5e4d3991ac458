#include "game/mechanics/MechanicsTypes.h"

#include "engine/erase/EraseTypes.h"
#include "engine/reflect/EnumTable.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/ClickEvent2d.h"
#include "game/mechanics/Clickable2d.h"
#include "game/mechanics/CommonToolSetup.h"
#include "game/mechanics/DrawMode.h"
#include "game/mechanics/ItemState.h"
#include "game/mechanics/EraseStep.h"
#include "game/mechanics/EraseTarget.h"
#include "game/mechanics/GuideEraseAnim.h"
#include "game/mechanics/GuideScreen.h"
#include "game/mechanics/Guide_1.h"
#include "game/mechanics/Guide_2.h"
#include "game/mechanics/Guide_Erase.h"
#include "game/mechanics/Level_Erase.h"
#include "game/mechanics/Level_EraseCommon1.h"
#include "game/mechanics/Level_EraseCommon2.h"
#include "game/mechanics/Level_EraseCommon3.h"
#include "game/mechanics/Level_FindTarget.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "game/mechanics/Level_GuessBall.h"
#include "game/mechanics/Level_Pencil.h"
#include "game/mechanics/Level_PencilCommon1.h"
#include "game/mechanics/Level_SelectOptionButton.h"
#include "game/mechanics/OptionButton.h"
#include "game/mechanics/Pencil.h"
#include "game/mechanics/SelectButton.h"
#include "game/mechanics/CustomGravity.h"
#include "game/mechanics/DragMove.h"
#include "game/mechanics/Level_InputNum.h"
#include "game/mechanics/Level_Merge.h"
#include "game/mechanics/Level_Move.h"
#include "game/mechanics/Level_MoveToBag.h"
#include "game/mechanics/Level_Puzzle.h"
#include "game/mechanics/Level_Swipe.h"
#include "game/mechanics/Level_WriteNum.h"
#include "game/mechanics/Level_WriteText.h"

void RegisterMechanicsTypes() {
    eng::TypeRegistry::Register<ClickEvent2d>("ClickEvent2d");
    eng::TypeRegistry::Register<Clickable2d>("Clickable2d");
    eng::TypeRegistry::Register<OptionButton>("OptionButton");
    eng::TypeRegistry::Register<ItemState>("ItemState");
    eng::TypeRegistry::Register<Level_FindTarget>("Level_FindTarget");
    eng::TypeRegistry::Register<Level_SelectOptionButton>("Level_SelectOptionButton");
    eng::TypeRegistry::Register<Level_GuessBall>("Level_GuessBall");
    eng::RegisterEraseTypes();
    eng::EnumTable<DrawMode>::Set({{"StartToEnd", DrawMode::StartToEnd},
                                   {"ClosedInArea", DrawMode::ClosedInArea},
                                   {"LinkAllPoints", DrawMode::LinkAllPoints},
                                   {"StartToEndInArea", DrawMode::StartToEndInArea}});
    eng::TypeRegistry::Register<SelectButton>("SelectButton");
    eng::TypeRegistry::Register<Pencil>("Pencil");
    eng::TypeRegistry::Register<Level_EraseDrawBase>("Level_EraseDrawBase");
    eng::TypeRegistry::Register<EraseStep>("EraseStep");
    eng::TypeRegistry::Register<EraseTarget>("EraseTarget");
    eng::TypeRegistry::Register<Level_Erase>("Level_Erase");
    eng::TypeRegistry::Register<Level_EraseCommon1>("Level_EraseCommon1");
    eng::TypeRegistry::Register<Level_EraseCommon2>("Level_EraseCommon2");
    eng::TypeRegistry::Register<Level_EraseCommon3>("Level_EraseCommon3");
    eng::TypeRegistry::Register<Guide_Erase>("Guide_Erase");
    eng::TypeRegistry::Register<GuideEraseAnim>("GuideEraseAnim");
    eng::TypeRegistry::Register<Guide_1>("Guide_1");
    eng::TypeRegistry::Register<Guide_2>("Guide_2");
    eng::TypeRegistry::Register<GuideScreen>("GuideScreen");
    eng::TypeRegistry::Register<Level_Pencil>("Level_Pencil");
    eng::TypeRegistry::Register<Level_PencilCommon1>("Level_PencilCommon1");
    eng::TypeRegistry::Register<CommonToolSetup>("CommonToolSetup");
    eng::TypeRegistry::Register<CustomGravity>("CustomGravity");
    eng::TypeRegistry::Register<DragMove>("DragMove");
    eng::TypeRegistry::Register<Level_InputNum>("Level_InputNum");
    eng::TypeRegistry::Register<Level_Merge>("Level_Merge");
    eng::TypeRegistry::Register<Level_Move>("Level_Move");
    eng::TypeRegistry::Register<Level_MoveToBag>("Level_MoveToBag");
    eng::TypeRegistry::Register<Level_Puzzle>("Level_Puzzle");
    eng::TypeRegistry::Register<Level_Swipe>("Level_Swipe");
    eng::TypeRegistry::Register<Level_WriteNum>("Level_WriteNum");
    eng::TypeRegistry::Register<Level_WriteText>("Level_WriteText");
}
