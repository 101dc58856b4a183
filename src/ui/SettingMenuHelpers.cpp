#include "ui/SettingMenuHelpers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "ui/UIManager.h"

namespace Helpers {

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

void SettingMenuHelpers::OnDestroy() {
    if (mainButton && m_listenerId)
        mainButton->RemoveListener(m_listenerId);
}

void SettingMenuHelpers::ResetPosition() {
    for (const hh::Ref<hh::GameObject>& item : items)
        if (item)
            item->transform().SetPosition(_mainButtonPos);
}

void SettingMenuHelpers::ShowMenu() {
    _isExpand = !_isExpand;
    if (UIManager* ui = UIManager::I())
        ui->OnEnablePanel(UIType::UISetting);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        hh::GameObject& item = *items[i];
        hh::Image* image = item.GetComponentInChildren<hh::Image>(true);
        if (!image)
            continue;
        if (_isExpand) {
            hh::Vector3 target = _mainButtonPos + spacing * static_cast<float>(i + 1);
            if (i == 0)
                target = target - offset;
            hh::Tween::Move(item.transform(), target, expandDuration).SetEase(expandEase);
            hh::Tween::Fade(*image, 1.0f, expandFadeDuration).From(0.0f);
        } else {
            hh::Tween::Move(item.transform(), _mainButtonPos, collapseDuration).SetEase(collapseEase);
            hh::Tween::Fade(*image, 0.0f, collapseFadeDuration);
        }
    }
    if (!mainButton)
        return;
    hh::Transform& button = mainButton->transform();
    button.SetEulerAngles({0, 0, 0});
    hh::Tween::Rotate(button, {0, 0, 180}, rotationDuration).SetEase(rotationEase);
}

} // namespace Helpers
