#include "ui/TopAlert.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>

void TopAlert::Awake() {
    if (!Instance)
        Instance = this;
    SetVisible(false);
}

void TopAlert::OnDestroy() {
    if (Instance.get() == this)
        Instance = nullptr;
}

void TopAlert::Show(const std::string& line) {
    // A scene without the line (a test scene, a tool) simply does without.
    if (Instance)
        Instance->ShowLine(line);
}

void TopAlert::ShowLine(const std::string& line) {
    if (m_text)
        m_text->text = line;
    _age = 0;
    _showing = true;
    SetVisible(true);
    if (m_group)
        m_group->alpha = 1;
}

std::string TopAlert::shownText() const {
    return _showing && m_text ? m_text->text : std::string();
}

void TopAlert::Update() {
    if (!_showing)
        return;
    _age += hh::Time::deltaTime();
    const float fading = _age - m_holdSeconds;
    // It sorts above the pages: once the level has ended it would sit on the end page.
    GameManager* gm = GameManager::I.get();
    const bool ended = gm && (gm->IsGameWin() || gm->IsGameLose());
    if (ended || fading >= m_fadeSeconds) {
        _showing = false;
        SetVisible(false);
        return;
    }
    if (m_group)
        m_group->alpha = fading <= 0 ? 1.0f : std::max(0.0f, 1.0f - fading / m_fadeSeconds);
}

void TopAlert::SetVisible(bool on) {
    if (m_line && m_line.get() != &gameObject())
        m_line->SetActive(on);
}
