#pragma once

union SDL_Event;

namespace hh {

class World;

// Stops a world's game clock while its window is not in front: unfocused, minimised or
// hidden. Both must be back (focused and shown) before the clock runs again, whichever order
// the window system reports them in.
class WindowFocus {
public:
    explicit WindowFocus(World& world) : m_world(world) {}
    // Takes one SDL event; window events of other kinds and other events are ignored.
    void Handle(const SDL_Event& e);
    bool inFront() const { return m_focused && m_shown; }

private:
    World& m_world;
    bool m_focused = true;
    bool m_shown = true;
};

} // namespace hh
