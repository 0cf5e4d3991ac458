#pragma once

// Registers the vibration, settings, sound-switch and volume-key components.
void RegisterSettingsTypes();
