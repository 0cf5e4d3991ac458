#pragma once

// Registers the support library's components, and the engine types they build on, with the
// type registry so scenes can name them. Idempotent.
void RegisterSupportTypes();
