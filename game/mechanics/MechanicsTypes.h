#pragma once

// Registers the mechanics' component types by the names scenes use.
void RegisterMechanicsTypes();
