#pragma once

// Registers the skin components that scenes and prefabs name.
void RegisterSkinsTypes();
