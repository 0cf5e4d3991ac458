#pragma once

// Registers the screen manager, the screens and their widgets with the type registry.
void RegisterScreenTypes();
