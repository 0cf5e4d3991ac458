#include "game/core/GameTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Launch.h"

void RegisterGameTypes() {
    eng::RegisterCoreTypes();
    eng::TypeRegistry::Register<Launch>("Launch");
}
