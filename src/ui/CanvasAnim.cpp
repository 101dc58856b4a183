#include "ui/CanvasAnim.h"

#include "platform/core/GameObject.h"

void CanvasAnim::Start() {
    if (!m_panelRect)
        GetRect();
    EnsureCanvas();
}

void CanvasAnim::GetRect() {
    m_panelRect = GetComponent<hh::RectTransform>();
}

void CanvasAnim::EnsureCanvas() {
    if (m_canvas)
        return;
    m_canvas = GetComponent<hh::Canvas>();
    if (m_canvas)
        m_canvas->overrideSorting = true;
}

hh::RectTransform& CanvasAnim::rect() {
    // Pages shown before their first frame have not taken their rectangle yet.
    if (!m_panelRect)
        GetRect();
    return *m_panelRect;
}

void CanvasAnim::AnimOn() {
    ++m_shows;
    if (gameObject().activeInHierarchy())
        return;
    EnsureCanvas();
    m_canvas->sortingOrder = 10;
    gameObject().SetActive(true);
    rect().transform().SetLocalPosition(m_hidePos);
}

void CanvasAnim::AnimOff() {
    if (!gameObject().activeInHierarchy())
        return;
    EnsureCanvas();
    m_canvas->sortingOrder = 0;
}

std::function<void()> CanvasAnim::DeactivatePanel() {
    hh::Ref<CanvasAnim> self = this;
    const int shows = m_shows;
    return [self, shows] {
        // Shown again meanwhile: the page stays (else a page asked for just after a hide began
        // would vanish, leaving the player with no page at all).
        if (self && self->m_shows == shows)
            self->gameObject().SetActive(false);
    };
}
