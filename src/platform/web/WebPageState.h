#pragma once

namespace hh {

// Whether the page can be seen and has the focus: a hidden tab, another app in front on a phone
// or another window on a desktop each count as away, and the game's clock stops meanwhile.
class WebPageState {
public:
    WebPageState();
    ~WebPageState();
    WebPageState(const WebPageState&) = delete;
    WebPageState& operator=(const WebPageState&) = delete;

    bool away() const { return m_hidden || m_blurred; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    void SetBlurred(bool blurred) { m_blurred = blurred; }

private:
    bool m_hidden = false;
    bool m_blurred = false;
};

} // namespace hh
