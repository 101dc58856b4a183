#pragma once

#include "flow/DSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/ui/Canvas.h"
#include "ui/UIPage.h"
#include "ui/UIType.h"

#include <cstdint>
#include <typeindex>
#include <vector>

class ButtonBase;
class UIFade;
class UIPlay;

// Holds the pages (in the order of the manager's children), the play HUD and the overlays;
// shows one page by type and places the alert marker over a chasing neighbour.
class UIManager : public DSingleton<UIManager> {
public:
    const char* TypeName() const override { return "UIManager"; }

    // What is on screen when the manager is enabled.
    enum class UIMode : int32_t { None = 0, Awake = 1, Start = 2 };

    // Pool template of the alert marker; placed this far above the top of its target's capsule.
    static constexpr int kAlertTemplate = 2;
    static constexpr float kAlertHeadroom = 1.25f;

    std::vector<hh::Ref<UIPage>> m_listUIPage;
    std::vector<hh::Ref<ButtonBase>> m_buttonBase; // collected, never read
    hh::Ref<UIPlay> m_uiPlay;
    hh::Ref<UIFade> m_uiFade;
    hh::Ref<hh::Canvas> combatCanvas;   // parent of the alert marker
    hh::Ref<hh::Canvas> tutorialCanvas; // the level loader shows and hides it
    bool m_editMode = false;
    UIType m_UI = UIType::None;
    UIMode m_UIMode = UIMode::None;
    // True: a scene loaded by Retry or Try again opens on the start page, whatever m_UIMode says;
    // the loading page is for launching the game and for a new level.
    bool m_replayShowsStart = false;

    void OnEnable() override;
    void Update() override;

    // Shows the page of `type` if it is hidden and sends every other page, and a page of
    // `type` already on screen, its hide animation: the same call toggles a page. The settings
    // page is the exception, as it opens over another page: toggled off, it brings back the
    // page it covered (CloseSetting).
    void OnEnablePanel(UIType type);
    // The settings page over whatever page is on screen (nothing when it is open already).
    void OpenSetting();
    // Slides the settings page away and shows the page that was on screen when it opened, if
    // any; pressed twice, the second press finds that page showing and leaves it.
    void CloseSetting();
    bool IsSettingOnScreen() const;
    // Deactivates every page at once, without animation.
    void HideAllUIs();

    // The object of the first page whose class is exactly `menuType` (a subclass does not match).
    hh::GameObject* GetMenuObj(std::type_index menuType) const;
    template <class T> T* GetMenu() const {
        hh::GameObject* page = GetMenuObj(typeid(T));
        return page ? page->GetComponent<T>() : nullptr;
    }

    // Authoring commands: fill the page list from the children; preview one page.
    void GetUICanvas();
    void UIEditMode();

    // A marker already on screen is not given back: it stays frozen where it was last placed.
    void CreateAlertPlayer(hh::Transform* targetShowAlert);
    void DestroyAlertPlayer();
    hh::GameObject* alertMarker() const { return _cloneAlertPlayer.get(); }

private:
    UIPage* PageOf(UIType type) const;
    // The first page on screen other than the settings page, or None.
    UIType ShownPage() const;
    // Shows the page of `type` unless it is on screen already; hides every other page.
    void ShowOnly(UIType type);

    UIType _pageUnderSetting = UIType::None;
    hh::Ref<hh::GameObject> _cloneAlertPlayer;
    hh::Ref<hh::Transform> _targetShowAlertPlayer;
    hh::Ref<hh::CapsuleCollider> _colliderShowAlertPlayer;
};
