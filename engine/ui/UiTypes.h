#pragma once

namespace eng {

// Registers the interface kit's components (RectTransform, Canvas, CanvasGroup, Image,
// Text, RectMask2D, Button, InputField, ScrollRect), their enums and structs with the type
// registry, after the render module's types it builds on. Idempotent.
void RegisterUiTypes();

} // namespace eng
