#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

#include <vector>

namespace Helpers {

// An expanding button menu: each press of the main button fans the entries out in a column
// from under it (or gathers them back), fades them, spins the button half a turn and toggles
// the settings page. When the settings page goes away by other means (its Close button), the
// menu gathers its entries back, so that menu and page stay in step.
class SettingMenuHelpers : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SettingMenuHelpers"; }

    std::vector<hh::Ref<hh::GameObject>> items; // from the main button outwards
    hh::Ref<hh::Button> mainButton;
    hh::Vector3 spacing; // replaced on the first frame from the screen height
    hh::Vector3 offset;  // pulls the first entry towards the main button
    float rotationDuration = 0;
    hh::Ease rotationEase = hh::kDefaultEase;
    float expandDuration = 0;
    float collapseDuration = 0;
    hh::Ease expandEase = hh::kDefaultEase;
    hh::Ease collapseEase = hh::kDefaultEase;
    float expandFadeDuration = 0;
    float collapseFadeDuration = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ResetPosition();
    void ShowMenu();

    // (0, -H / 9 + 30, 0) for a screen H pixels high, the division on whole numbers.
    static hh::Vector3 SpacingForScreen(int screenHeight);
    bool isExpanded() const { return _isExpand; }

private:
    void Expand();
    void Collapse();
    void Spin();

    hh::Vector3 _mainButtonPos;
    bool _isExpand = false;
    int m_listenerId = 0;
};

} // namespace Helpers
