/*
 * Answers questions about the screen from the current world, falling back step by step when there
 * is no world, no UiSystem or no size set.
 */
#include "platform/ui/Screen.h"

#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace hh {

Vector2 Screen::referenceResolution() {
    World* w = World::CurrentOrNull();
    if (w && w->settings())
        return w->settings()->referenceResolution;
    // Used when there is no current world or it has no settings.
    return {1080, 1920};
}

Vector2 Screen::size() {
    if (World* w = World::CurrentOrNull())
        if (UiSystem* ui = w->GetModule<UiSystem>())
            if (ui->hasScreenSize())
                return ui->screenSize();
    return referenceResolution();
}

// The cast drops any fraction: 1079.6 gives 1079.
int Screen::width() {
    return static_cast<int>(size().x);
}
int Screen::height() {
    return static_cast<int>(size().y);
}

} // namespace hh

namespace hh {

Rect Screen::safeArea() {
    if (World* w = World::CurrentOrNull())
        if (UiSystem* ui = w->GetModule<UiSystem>())
            return ui->safeArea();
    Vector2 s = size();
    return {0, 0, s.x, s.y};
}

} // namespace hh
