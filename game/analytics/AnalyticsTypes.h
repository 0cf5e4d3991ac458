#pragma once

// Registers the analytics components (StatsWrapper, Analysis, MobileNotifications) with the type
// registry so the authored scenes can name them. Idempotent; the game's registration calls it.
void RegisterAnalyticsTypes();
