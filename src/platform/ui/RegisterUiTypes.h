#pragma once

namespace hh {

// Registers the UI components (Canvas, RectTransform, Image, Text, Button, CanvasGroup), their
// enums, and the "sprite" asset kind (PNG files under sprites/). Call once at start-up.
void RegisterUiTypes();

} // namespace hh
