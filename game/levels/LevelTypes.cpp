/*
 * Ties level classes to the strings under which the type registry knows them. The single function
 * has to run before anything asks the registry for one of these names, since nothing here
 * registers a type by itself.
 */
#include "game/levels/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/Level_EraseCommon1.h"
#include "game/levels/Level_EraseCommon2.h"
#include "game/levels/Level_EraseCommon3.h"
#include "game/levels/Level_FindTarget.h"
#include "game/levels/Level_GuessBall.h"
#include "game/levels/Level_InputNum.h"
#include "game/levels/Level_Merge.h"
#include "game/levels/Level_Move.h"
#include "game/levels/Level_MoveToBag.h"
#include "game/levels/Level_PencilCommon1.h"
#include "game/levels/Level_Puzzle.h"
#include "game/levels/Level_SelectOptionButton.h"
#include "game/levels/Level_Swipe.h"
#include "game/levels/Level_WriteNum.h"
#include "game/levels/Level_WriteText.h"

// The template argument picks the class and the string is the name a prefab uses; the compiler
// does not compare the two. After renaming a class, keep its string or change the prefabs with it,
// because a prefab with the old name would no longer match.
void RegisterLevelTypes() {
    eng::TypeRegistry::Register<Level_EraseCommon1>("Level_EraseCommon1");
    eng::TypeRegistry::Register<Level_EraseCommon2>("Level_EraseCommon2");
    eng::TypeRegistry::Register<Level_EraseCommon3>("Level_EraseCommon3");
    eng::TypeRegistry::Register<Level_FindTarget>("Level_FindTarget");
    eng::TypeRegistry::Register<Level_GuessBall>("Level_GuessBall");
    eng::TypeRegistry::Register<Level_InputNum>("Level_InputNum");
    eng::TypeRegistry::Register<Level_Merge>("Level_Merge");
    eng::TypeRegistry::Register<Level_Move>("Level_Move");
    eng::TypeRegistry::Register<Level_MoveToBag>("Level_MoveToBag");
    eng::TypeRegistry::Register<Level_PencilCommon1>("Level_PencilCommon1");
    eng::TypeRegistry::Register<Level_Puzzle>("Level_Puzzle");
    eng::TypeRegistry::Register<Level_SelectOptionButton>("Level_SelectOptionButton");
    eng::TypeRegistry::Register<Level_Swipe>("Level_Swipe");
    eng::TypeRegistry::Register<Level_WriteNum>("Level_WriteNum");
    eng::TypeRegistry::Register<Level_WriteText>("Level_WriteText");
}
