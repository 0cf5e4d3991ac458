#pragma once

// Registers the ad layer's components and enumerations with the type registry, so scenes can
// name them. Called once by the app's type registration and by test fixtures.
void RegisterAdsTypes();
