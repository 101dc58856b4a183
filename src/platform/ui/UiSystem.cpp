/*
 * Runs the UI's part of a frame: it lays out canvases and groups, plays scripted clicks, then
 * routes the first touch. Layout comes first so that hit tests see this frame's rectangles. A
 * touch is resolved by walking the hierarchy for the top-most target and then looking upwards from
 * it for a button. Scripted and touch clicks both end in Clicked, which tells the system's
 * listeners before the button runs its own actions.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <vector>

namespace hh {

namespace {

struct Hit {
    GameObject* object = nullptr;
    int order = 0;
    int drawIndex = -1;
};

// One instance is shared by the whole recursion, whereas the canvas and blocking flag are passed
// by value, so one branch cannot alter them for its siblings.
struct Walk {
    Vector2 point;
    Hit best;
    int drawIndex = 0;
};

// Depth first in hierarchy order, which is draw order inside a canvas.
void Visit(GameObject& go, const Canvas* canvas, bool blocks, Walk& walk) {
    if (!go.activeInHierarchy())
        return;
    // A disabled canvas still replaces the one above, so its graphics take no hits; a nested
    // enabled canvas further down makes hits possible again.
    if (Canvas* own = go.GetComponent<Canvas>())
        canvas = own;
    std::vector<CanvasGroup*> groups;
    go.GetComponents(groups);
    // With blocking off above, a group that ignores its parents and has blocksRaycasts set turns
    // it back on for its subtree.
    for (CanvasGroup* g : groups)
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;

    int index = walk.drawIndex++;
    if (canvas && canvas->isEnabled() && blocks) {
        bool target = false;
        std::vector<Graphic*> graphics;
        go.GetComponents(graphics);
        for (Graphic* g : graphics)
            target = target || (g->isEnabled() && g->raycastTarget);
        // An enabled button is a target even without a graphic. Interactable is not asked here, so
        // a button that is not interactable still covers what lies below it.
        if (Button* b = go.GetComponent<Button>())
            target = target || b->isEnabled();
        if (target)
            if (RectTransform* rt = go.GetComponent<RectTransform>())
                if (rt->ContainsScreenPoint(walk.point)) {
                    int order = canvas->effectiveSortingOrder();
                    // Equal orders go to the later visit, which is drawn on top: for hits with
                    // orders 0, 5, 5, 0 the third wins.
                    if (!walk.best.object || order >= walk.best.order)
                        walk.best = {&go, order, index};
                }
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Visit(t.GetChild(i)->gameObject(), canvas, blocks, walk);
}

} // namespace

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* s = world.GetModule<UiSystem>())
        return *s;
    return world.AddModule<UiSystem>();
}

void UiSystem::SetScreenSize(Vector2 pixels) {
    m_screen = pixels;
    m_hasScreen = true;
}

GameObject* UiSystem::RaycastTop(World& world, Vector2 screen) const {
    Walk walk;
    walk.point = screen;
    for (GameObject* root : world.roots())
        if (!root->isDestroyed())
            Visit(*root, nullptr, true, walk);
    return walk.best.object;
}

Button* UiSystem::ButtonAt(World& world, Vector2 screen) const {
    GameObject* top = RaycastTop(world, screen);
    if (!top)
        return nullptr;
    // Looking upwards lets a label drawn over its button still click it. If the button found
    // cannot react, the result is null and nothing beneath is tried.
    Button* b = top->GetComponentInParent<Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

void UiSystem::LayoutRootCanvases(World& world) const {
    world.FindObjectsOfType<Canvas>(m_canvasScratch, true);
    for (Canvas* c : m_canvasScratch)
        if (c->isRootCanvas())
            c->PlaceOnScreen();
}

void UiSystem::SetSafeArea(Rect pixels) {
    m_safeArea = pixels;
    m_hasSafeArea = true;
}

Rect UiSystem::safeArea() const {
    Vector2 screen = m_hasScreen ? m_screen : Screen::referenceResolution();
    if (!m_hasSafeArea)
        return {0, 0, screen.x, screen.y};
    // Never outside the screen, whatever a device reports.
    float x0 = std::clamp(m_safeArea.x, 0.0f, screen.x), y0 = std::clamp(m_safeArea.y, 0.0f, screen.y);
    // Using x0 as the lower bound keeps the width from going negative. On a screen 1080 wide, x =
    // -20 with width 1200 gives 0..1080, and x = 40 with width -10 gives width 0.
    float x1 = std::clamp(m_safeArea.x + m_safeArea.width, x0, screen.x);
    float y1 = std::clamp(m_safeArea.y + m_safeArea.height, y0, screen.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The list holds plain pointers, so a group must be removed before it is destroyed. Adding one
// twice keeps its first place.
void UiSystem::AddLayoutGroup(LayoutGroup* group) {
    if (std::find(m_groups.begin(), m_groups.end(), group) == m_groups.end())
        m_groups.push_back(group);
}

void UiSystem::RemoveLayoutGroup(LayoutGroup* group) {
    m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), group), m_groups.end());
}

void UiSystem::Layout(World& world) const {
    LayoutRootCanvases(world);
    m_depthScratch.clear();
    for (LayoutGroup* g : m_groups) {
        int depth = 0;
        for (Transform* t = g->transform().parent(); t; t = t->parent())
            ++depth;
        m_depthScratch.emplace_back(depth, g);
    }
    // Innermost first; among equals, the order they were enabled in. Insertion sort: a
    // handful of groups, and no temporary buffer to allocate each frame.
    for (size_t i = 1; i < m_depthScratch.size(); ++i)
        for (size_t j = i; j > 0 && m_depthScratch[j - 1].first < m_depthScratch[j].first; --j)
            std::swap(m_depthScratch[j - 1], m_depthScratch[j]);
    for (auto& [depth, g] : m_depthScratch) {
        // The fitter runs before Arrange because children are aligned inside the rectangle it
        // sets. Deeper groups are already finished, so the preferred size rests on their final
        // sizes.
        if (ContentSizeFitter* fit = g->GetComponent<ContentSizeFitter>(); fit && fit->isEnabled())
            fit->Fit();
        g->Arrange();
    }
}

void UiSystem::BeginFrame(World& world) {
    Layout(world);
    RunScriptedClicks(world);
    RouteTouch(world);
}

void UiSystem::RunScriptedClicks(World& world) {
    std::vector<std::string> paths;
    // Swapping empties the queue first, so a click queued by an action waits for the next call
    // instead of changing the list being walked.
    paths.swap(world.input().pendingClicks());
    for (const std::string& path : paths) {
        GameObject* go = world.FindByPath(path);
        // The button must sit on the named object itself, and no hit test is made, so a covered
        // button can be clicked this way.
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b) {
            Log::Write("click: no button at " + path);
            continue;
        }
        if (!b->IsInteractable()) {
            Log::Write("click: button " + path + " is not interactable");
            continue;
        }
        Clicked(*b);
    }
}

int UiSystem::AddClickListener(std::function<void(Button&)> listener) {
    m_clickListeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void UiSystem::RemoveClickListener(int id) {
    m_clickListeners.erase(std::remove_if(m_clickListeners.begin(), m_clickListeners.end(),
                                          [id](const auto& l) { return l.first == id; }),
                           m_clickListeners.end());
}

void UiSystem::Clicked(Button& b) {
    // A copy: a listener may add or remove listeners.
    std::vector<std::pair<int, std::function<void(Button&)>>> listeners = m_clickListeners;
    // Because of the copy, a listener removed during this click is still called, and one added
    // first hears the next click.
    for (auto& l : listeners)
        l.second(b);
    b.Click();
}

void UiSystem::RouteTouch(World& world) {
    InputState& in = world.input();
    if (in.touchCount() == 0) {
        m_touchOnButton = false;
        return;
    }
    Touch t = in.GetTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        // Only the press is remembered here; the click waits for the release.
        m_pressed = ButtonAt(world, t.position);
        m_touchOnButton = m_pressed.get() != nullptr;
        break;
    case TouchPhase::Ended: {
        Button* pressed = m_pressed.get();
        m_pressed = nullptr;
        // The release is hit-tested afresh and must find the same button, still interactable.
        // Sliding off and back therefore clicks, while releasing on another button does nothing.
        if (pressed && ButtonAt(world, t.position) == pressed)
            Clicked(*pressed);
        break;
    }
    case TouchPhase::Canceled:
        m_pressed = nullptr;
        break;
    default:
        break;
    }
}

} // namespace hh
