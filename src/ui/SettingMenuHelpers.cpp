/*
 * Fans the settings entries out from the main button and folds them back, in step with the
 * settings page. A press goes through ShowMenu, which toggles the page and moves the entries;
 * Update folds them when the page was closed some other way. Both paths share _isExpand and the
 * button position that Start records, so the entries return to where the button stood then.
 */
#include "ui/SettingMenuHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "ui/UIManager.h"

namespace Helpers {

// Integer division drops the fraction: a height of 1920 gives -213 + 30 = -183, so entries step
// downwards. At 270 the step is 0.
hh::Vector3 SettingMenuHelpers::SpacingForScreen(int screenHeight) {
    return {0, static_cast<float>(-screenHeight / 9 + 30), 0};
}

void SettingMenuHelpers::Start() {
    if (!mainButton)
        return; // refused at load; a button destroyed since leaves no menu to open
    m_listenerId = mainButton->AddListener([this] { ShowMenu(); });
    // Drawn over the entries that fan out from under it.
    mainButton->transform().SetAsLastSibling();
    _mainButtonPos = mainButton->transform().position();
    spacing = SpacingForScreen(hh::Screen::height());
    ResetPosition();
}

// The listener captures this, so it must not outlive the menu.
void SettingMenuHelpers::OnDestroy() {
    if (mainButton && m_listenerId)
        mainButton->RemoveListener(m_listenerId);
}

void SettingMenuHelpers::ResetPosition() {
    for (const hh::Ref<hh::GameObject>& item : items)
        if (item)
            item->transform().SetPosition(_mainButtonPos);
}

void SettingMenuHelpers::Update() {
    UIManager* ui = UIManager::I();
    if (_isExpand && ui && !ui->IsSettingOnScreen()) {
        // Cleared first so that the fold runs once, not on every frame the page stays closed.
        _isExpand = false;
        Collapse();
        Spin();
    }
}

void SettingMenuHelpers::ShowMenu() {
    UIManager* ui = UIManager::I();
    if (!ui)
        return;
    // Opened by another button (the pause button), the page is closed by this press.
    _isExpand = !ui->IsSettingOnScreen();
    // Must come after the test above, because this call changes whether the page is on screen.
    ui->OnEnablePanel(UIType::UISetting);
    if (_isExpand)
        Expand();
    else
        Collapse();
    Spin();
}

void SettingMenuHelpers::Expand() {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        hh::GameObject& item = *items[i];
        hh::Image* image = item.GetComponentInChildren<hh::Image>(true);
        if (!image)
            continue;
        // Counting from 1 keeps the first entry off the button: with a step of -183 the entries
        // land at -183 (less offset), -366 and -549. An empty slot still uses up its place.
        hh::Vector3 target = _mainButtonPos + spacing * static_cast<float>(i + 1);
        if (i == 0)
            target = target - offset;
        hh::Tween::Move(item.transform(), target, expandDuration).SetUnscaled().SetEase(expandEase);
        hh::Tween::Fade(*image, 1.0f, expandFadeDuration).SetUnscaled().From(0.0f);
    }
}

void SettingMenuHelpers::Collapse() {
    for (const hh::Ref<hh::GameObject>& entry : items) {
        if (!entry)
            continue;
        hh::GameObject& item = *entry;
        hh::Image* image = item.GetComponentInChildren<hh::Image>(true);
        if (!image)
            continue;
        hh::Tween::Move(item.transform(), _mainButtonPos, collapseDuration)
            .SetUnscaled()
            .SetEase(collapseEase);
        hh::Tween::Fade(*image, 0.0f, collapseFadeDuration).SetUnscaled();
    }
}

void SettingMenuHelpers::Spin() {
    if (!mainButton)
        return;
    hh::Transform& button = mainButton->transform();
    // Without this reset a second spin would start at the 180 degrees where the last one ended and
    // show no turn.
    button.SetEulerAngles({0, 0, 0});
    hh::Tween::Rotate(button, {0, 0, 180}, rotationDuration).SetUnscaled().SetEase(rotationEase);
}

} // namespace Helpers
