/*
 * Makes the GestureEvents component known to the type registry by name.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/GestureEvents.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterInputTypes() { TypeRegistry::Register<GestureEvents>("GestureEvents"); }

} // namespace eng
