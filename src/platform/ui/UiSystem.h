#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldModule.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <utility>
#include <vector>

namespace hh {

class Canvas;
class LayoutGroup;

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
    // True from the frame touch 0 comes down on a button until the frame it lifts, both
    // included: that touch is a tap on the button, which a game may keep from steering.
    bool touchOnButton() const { return m_touchOnButton; }
    // The part of the screen clear of notches and rounded corners, in pixels (origin
    // bottom-left); the whole screen until set.
    void SetSafeArea(Rect pixels);
    Rect safeArea() const;

    // Puts every root canvas on the screen (done each frame; call after changing the screen).
    void LayoutRootCanvases(World& world) const;
    // Root canvases, then every active layout group and content fitter, innermost first.
    // Runs when a frame begins (for touches) and again before drawing (for what Update built).
    void Layout(World& world) const;

    // Enabled layout groups on active objects sign in and out here, so a frame's layout need not
    // search the world for them.
    void AddLayoutGroup(LayoutGroup* group);
    void RemoveLayoutGroup(LayoutGroup* group);

    void BeginFrame(World& world) override;
    void Render(World& world) override { Layout(world); }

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
    Rect m_safeArea;
    bool m_hasSafeArea = false;
    mutable std::vector<Canvas*> m_canvasScratch; // reused every frame
    std::vector<LayoutGroup*> m_groups;           // in the order they were enabled
    mutable std::vector<std::pair<int, LayoutGroup*>> m_depthScratch;
    Ref<Button> m_pressed;
    bool m_touchOnButton = false;
    std::vector<std::pair<int, std::function<void(Button&)>>> m_clickListeners;
    int m_nextListener = 1;
};

} // namespace hh
