/*
 * Ties the mechanics' classes, the erase types and the DrawMode values to text names. The strings
 * are the link to the scenes, so a class can be renamed in code as long as its string stays, while
 * a changed string no longer matches scenes that use the old one. It is one straight run of
 * registrations with no conditions.
 */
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
#include "game/mechanics/Level_Erase.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "game/mechanics/Level_Pencil.h"
#include "game/mechanics/OptionButton.h"
#include "game/mechanics/Pencil.h"
#include "game/mechanics/SelectButton.h"
#include "game/mechanics/CustomGravity.h"
#include "game/mechanics/DragMove.h"

void RegisterMechanicsTypes() {
    eng::TypeRegistry::Register<ClickEvent2d>("ClickEvent2d");
    eng::TypeRegistry::Register<Clickable2d>("Clickable2d");
    eng::TypeRegistry::Register<OptionButton>("OptionButton");
    eng::TypeRegistry::Register<ItemState>("ItemState");
    eng::RegisterEraseTypes();
    // The enum is entered value by value under its own names, so a new DrawMode value needs a row
    // here before text can name it.
    eng::EnumTable<DrawMode>::Set({{"StartToEnd", DrawMode::StartToEnd},
                                   {"ClosedInArea", DrawMode::ClosedInArea},
                                   {"LinkAllPoints", DrawMode::LinkAllPoints},
                                   {"StartToEndInArea", DrawMode::StartToEndInArea}});
    // Base classes come before the classes built on them: ClickEvent2d before SelectButton, and
    // Level_EraseDrawBase before Level_Erase and Level_Pencil. Keep to this order when adding a
    // type.
    eng::TypeRegistry::Register<SelectButton>("SelectButton");
    eng::TypeRegistry::Register<Pencil>("Pencil");
    eng::TypeRegistry::Register<Level_EraseDrawBase>("Level_EraseDrawBase");
    eng::TypeRegistry::Register<EraseStep>("EraseStep");
    eng::TypeRegistry::Register<EraseTarget>("EraseTarget");
    eng::TypeRegistry::Register<Level_Erase>("Level_Erase");
    eng::TypeRegistry::Register<Level_Pencil>("Level_Pencil");
    eng::TypeRegistry::Register<CommonToolSetup>("CommonToolSetup");
    eng::TypeRegistry::Register<CustomGravity>("CustomGravity");
    eng::TypeRegistry::Register<DragMove>("DragMove");
}
