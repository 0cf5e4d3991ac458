/*
 * Runs the core registration first, then enters three erase types in the type registry, each under
 * a string equal to its class name.
 */
#include "engine/erase/EraseTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/erase/Brush.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/erase/StampTool.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterEraseTypes() {
    RegisterCoreTypes();
    TypeRegistry::Register<Brush>("Brush");
    TypeRegistry::Register<DestructibleSprite>("DestructibleSprite");
    TypeRegistry::Register<StampTool>("StampTool");
}

} // namespace eng
