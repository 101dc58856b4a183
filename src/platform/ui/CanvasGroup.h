#pragma once

#include "platform/core/Component.h"

namespace hh {

// Switches a whole subtree of UI: its alpha, whether its buttons react, and whether it takes
// touches at all. Groups nest: the flags of every group above count, up to one with
// ignoreParentGroups.
class CanvasGroup final : public Component {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace hh
