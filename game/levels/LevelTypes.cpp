#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/CombiningLevel.h"
#include "game/levels/GestureLevel.h"
#include "game/levels/Level001.h"
#include "game/levels/Level002.h"
#include "game/levels/Level003.h"
#include "game/levels/Level004.h"
#include "game/levels/Level005.h"
#include "game/levels/Level006.h"
#include "game/levels/Level007.h"
#include "game/levels/Level008.h"
#include "game/levels/Level009.h"
#include "game/levels/Level010.h"
#include "game/levels/Level_DeepWater.h"
#include "game/levels/Level_DrinkElephant.h"
#include "game/levels/Level_EraseCommon1.h"
#include "game/levels/Level_EraseCommon2.h"
#include "game/levels/Level_EraseCommon3.h"
#include "game/levels/Level_EscapePrison.h"
#include "game/levels/Level_FindMissingSoccer.h"
#include "game/levels/Level_FindMissingStone.h"
#include "game/levels/Level_FindPlaceHideFromRain.h"
#include "game/levels/Level_FindTarget.h"
#include "game/levels/Level_GrowFlowers.h"
#include "game/levels/Level_GuessBall.h"
#include "game/levels/Level_HelpHimScale.h"
#include "game/levels/Level_InputNum.h"
#include "game/levels/Level_MakeHerCooler.h"
#include "game/levels/Level_Merge.h"
#include "game/levels/Level_Move.h"
#include "game/levels/Level_MoveToBag.h"
#include "game/levels/Level_OpenDoor.h"
#include "game/levels/Level_PencilCommon1.h"
#include "game/levels/Level_PutDownNewspaper.h"
#include "game/levels/Level_Puzzle.h"
#include "game/levels/Level_Rate.h"
#include "game/levels/Level_SantaChase.h"
#include "game/levels/Level_SaveGirl.h"
#include "game/levels/Level_SaveRabbit.h"
#include "game/levels/Level_SaveWoman.h"
#include "game/levels/Level_SelectOptionButton.h"
#include "game/levels/Level_SplitPaper.h"
#include "game/levels/Level_StopShark.h"
#include "game/levels/Level_SunshineBase.h"
#include "game/levels/Level_Swipe.h"
#include "game/levels/Level_TeachingDrunk.h"
#include "game/levels/Level_WakeUpSanta.h"
#include "game/levels/Level_WakeupDog.h"
#include "game/levels/Level_WriteNum.h"
#include "game/levels/Level_WriteText.h"
#include "game/levels/PencilEraserLevel.h"
#include "game/levels/PlacementLevel.h"
#include "game/levels/ReactionLevel.h"

void RegisterLevelTypes() {
    eng::TypeRegistry::Register<CombiningLevel>("CombiningLevel");
    eng::TypeRegistry::Register<GestureLevel>("GestureLevel");
    eng::TypeRegistry::Register<Level001>("Level001");
    eng::TypeRegistry::Register<Level002>("Level002");
    eng::TypeRegistry::Register<Level003>("Level003");
    eng::TypeRegistry::Register<Level004>("Level004");
    eng::TypeRegistry::Register<Level005>("Level005");
    eng::TypeRegistry::Register<Level006>("Level006");
    eng::TypeRegistry::Register<Level007>("Level007");
    eng::TypeRegistry::Register<Level008>("Level008");
    eng::TypeRegistry::Register<Level009>("Level009");
    eng::TypeRegistry::Register<Level010>("Level010");
    eng::TypeRegistry::Register<Level_DeepWater>("Level_DeepWater");
    eng::TypeRegistry::Register<Level_DrinkElephant>("Level_DrinkElephant");
    eng::TypeRegistry::Register<Level_EraseCommon1>("Level_EraseCommon1");
    eng::TypeRegistry::Register<Level_EraseCommon2>("Level_EraseCommon2");
    eng::TypeRegistry::Register<Level_EraseCommon3>("Level_EraseCommon3");
    eng::TypeRegistry::Register<Level_EscapePrison>("Level_EscapePrison");
    eng::TypeRegistry::Register<Level_FindMissingSoccer>("Level_FindMissingSoccer");
    eng::TypeRegistry::Register<Level_FindMissingStone>("Level_FindMissingStone");
    eng::TypeRegistry::Register<Level_FindPlaceHideFromRain>("Level_FindPlaceHideFromRain");
    eng::TypeRegistry::Register<Level_FindTarget>("Level_FindTarget");
    eng::TypeRegistry::Register<Level_GrowFlowers>("Level_GrowFlowers");
    eng::TypeRegistry::Register<Level_GuessBall>("Level_GuessBall");
    eng::TypeRegistry::Register<Level_HelpHimScale>("Level_HelpHimScale");
    eng::TypeRegistry::Register<Level_InputNum>("Level_InputNum");
    eng::TypeRegistry::Register<Level_MakeHerCooler>("Level_MakeHerCooler");
    eng::TypeRegistry::Register<Level_Merge>("Level_Merge");
    eng::TypeRegistry::Register<Level_Move>("Level_Move");
    eng::TypeRegistry::Register<Level_MoveToBag>("Level_MoveToBag");
    eng::TypeRegistry::Register<Level_OpenDoor>("Level_OpenDoor");
    eng::TypeRegistry::Register<Level_PencilCommon1>("Level_PencilCommon1");
    eng::TypeRegistry::Register<Level_PutDownNewspaper>("Level_PutDownNewspaper");
    eng::TypeRegistry::Register<Level_Puzzle>("Level_Puzzle");
    eng::TypeRegistry::Register<Level_Rate>("Level_Rate");
    eng::TypeRegistry::Register<Level_SantaChase>("Level_SantaChase");
    eng::TypeRegistry::Register<Level_SaveGirl>("Level_SaveGirl");
    eng::TypeRegistry::Register<Level_SaveRabbit>("Level_SaveRabbit");
    eng::TypeRegistry::Register<Level_SaveWoman>("Level_SaveWoman");
    eng::TypeRegistry::Register<Level_SelectOptionButton>("Level_SelectOptionButton");
    eng::TypeRegistry::Register<Level_SplitPaper>("Level_SplitPaper");
    eng::TypeRegistry::Register<Level_StopShark>("Level_StopShark");
    eng::TypeRegistry::Register<Level_SunshineBase>("Level_SunshineBase");
    eng::TypeRegistry::Register<Level_Swipe>("Level_Swipe");
    eng::TypeRegistry::Register<Level_TeachingDrunk>("Level_TeachingDrunk");
    eng::TypeRegistry::Register<Level_WakeUpSanta>("Level_WakeUpSanta");
    eng::TypeRegistry::Register<Level_WakeupDog>("Level_WakeupDog");
    eng::TypeRegistry::Register<Level_WriteNum>("Level_WriteNum");
    eng::TypeRegistry::Register<Level_WriteText>("Level_WriteText");
    eng::TypeRegistry::Register<PencilEraserLevel>("PencilEraserLevel");
    eng::TypeRegistry::Register<PlacementLevel>("PlacementLevel");
    eng::TypeRegistry::Register<ReactionLevel>("ReactionLevel");
}
