#pragma once

// Registers the hint and skip components with the type registry.
void RegisterAssistTypes();
