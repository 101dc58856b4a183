#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"

#include <functional>
#include <utility>
#include <vector>

namespace hh {

class Canvas;

class Button;
class GameObject;

// Places root canvases on the screen and routes touch 0 to buttons, right after input is
// latched each frame (so click actions run before Update). Touches are only looked at: the
// game still reads every touch itself.
//
// A touch is taken by the top-most UI element under it: among the active, enabled graphics
// with raycastTarget (and buttons) whose rectangle contains it and whose canvas groups block
// raycasts, the one on the canvas with the highest sorting order, and among equals the one
// drawn last (later in hierarchy order). The nearest button on it or above it receives the
// press; if that button is not interactable, nothing is pressed. A release over the same
// button clicks it.
//
// Scripted clicks (InputState::pendingClicks, object paths) press and release the button at
// that path directly, when it is interactable; otherwise one log line says why not.
class UiSystem final : public WorldModule {
public:
    // The world's system, added on first use.
    static UiSystem& Of(World& world);

    // Pixels; until set, the screen is the reference resolution.
    void SetScreenSize(Vector2 pixels);
    bool hasScreenSize() const { return m_hasScreen; }
    Vector2 screenSize() const { return m_screen; }

    // The element that would take a touch at `screen` (pixels), or null.
    GameObject* RaycastTop(World& world, Vector2 screen) const;
    // The interactable button a touch at `screen` would press, or null.
    Button* ButtonAt(World& world, Vector2 screen) const;
    // Puts every root canvas on the screen (done each frame; call after changing the screen).
    void LayoutRootCanvases(World& world) const;

    void BeginFrame(World& world) override;

    // Called before the actions of every button a player clicks (a touch or a scripted click),
    // for what every press shares, such as its tap sound. Returns an id for RemoveClickListener.
    int AddClickListener(std::function<void(Button&)> listener);
    void RemoveClickListener(int id);

private:
    void Clicked(Button& b);
    void RunScriptedClicks(World& world);
    void RouteTouch(World& world);

    Vector2 m_screen{1080, 1920};
    bool m_hasScreen = false;
    mutable std::vector<Canvas*> m_canvasScratch; // reused every frame
    Ref<Button> m_pressed;
    std::vector<std::pair<int, std::function<void(Button&)>>> m_clickListeners;
    int m_nextListener = 1;
};

} // namespace hh
