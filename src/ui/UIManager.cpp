/*
 * Chooses which page is on screen by driving the pages' show and hide animations, and keeps an
 * alert marker over a target. OnEnable clears the screen and opens the page its mode asks for;
 * later changes go through OnEnablePanel, which toggles, or ShowOnly, which does not. Opening the
 * settings page records the page it covers, so that closing can bring it back. The HUD is held
 * apart from the page list and animated on its own. Pages without an animation are skipped by both
 * routes but still obey HideAllUIs.
 */
#include "ui/UIManager.h"

#include "flow/Loader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "services/USpawner.h"
#include "ui/CanvasAnim.h"
#include "ui/UIConfig.h"
#include "ui/UIFade.h"
#include "ui/UIPlay.h"

namespace {

CanvasAnim* HudAnim(const hh::Ref<UIPlay>& hud) {
    return hud ? hud->m_anim.get() : nullptr;
}

// The page's show/hide animation; a page that has never been enabled looks up its
// configuration here.
CanvasAnim* AnimOf(UIPage& page) {
    page.GetConfig();
    UIConfig* config = page.m_uiConfig.get();
    if (!config)
        return nullptr;
    config->GetConfig();
    return config->m_anim.get();
}

// Reads the configuration without looking it up: a page whose GetConfig has not run yet can report
// None, so the callers here run GetConfig or AnimOf first.
UIType TypeOf(const UIPage& page) {
    return page.m_uiConfig ? page.m_uiConfig->m_type : UIType::None;
}

} // namespace

void UIManager::OnEnable() {
    // Must come before OnEnablePanel, which would hide a page of the wanted type if it were still
    // active.
    HideAllUIs();
    CanvasAnim* hud = HudAnim(m_uiPlay);
    // Called whatever m_replayShowsStart says; the result overrides m_UIMode only when that is
    // set.
    const bool replay = Loader::TakeReplay();
    switch (replay && m_replayShowsStart ? UIMode::Start : m_UIMode) {
    case UIMode::Start:
        OnEnablePanel(UIType::UIStart);
        if (hud)
            hud->AnimOff();
        break;
    case UIMode::Awake:
        OnEnablePanel(UIType::UIAwake);
        if (hud)
            hud->AnimOff();
        break;
    case UIMode::None:
        if (hud)
            hud->AnimOn();
        break;
    }
}

void UIManager::OnEnablePanel(UIType type) {
    if (type == UIType::UISetting) {
        // Hiding every page would leave the player with no button to go on with.
        if (IsSettingOnScreen()) {
            CloseSetting();
            return;
        }
        // Noted before the loop below sends that page away. Opened over the start page, this holds
        // UIStart, which CloseSetting then hands to ShowOnly.
        _pageUnderSetting = ShownPage();
    }
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        CanvasAnim* anim = page ? AnimOf(*page) : nullptr;
        if (!anim)
            continue;
        if (TypeOf(*page) == type && !page->gameObject().activeInHierarchy())
            anim->AnimOn();
        else
            anim->AnimOff();
    }
}

void UIManager::OpenSetting() {
    if (!IsSettingOnScreen())
        OnEnablePanel(UIType::UISetting);
}

void UIManager::CloseSetting() {
    if (IsSettingOnScreen())
        ShowOnly(_pageUnderSetting);
}

bool UIManager::IsSettingOnScreen() const {
    UIPage* setting = PageOf(UIType::UISetting);
    return setting && setting->gameObject().activeInHierarchy();
}

UIPage* UIManager::PageOf(UIType type) const {
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        if (!page)
            continue;
        page->GetConfig();
        if (TypeOf(*page) == type)
            return page.get();
    }
    return nullptr;
}

UIType UIManager::ShownPage() const {
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        if (!page || !page->gameObject().activeInHierarchy())
            continue;
        page->GetConfig();
        if (TypeOf(*page) != UIType::UISetting)
            return TypeOf(*page);
    }
    return UIType::None;
}

void UIManager::ShowOnly(UIType type) {
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        CanvasAnim* anim = page ? AnimOf(*page) : nullptr;
        if (!anim)
            continue;
        if (TypeOf(*page) != type)
            anim->AnimOff();
        else if (!page->gameObject().activeInHierarchy())
            anim->AnimOn();
    }
}

void UIManager::HideAllUIs() {
    for (const hh::Ref<UIPage>& page : m_listUIPage)
        if (page)
            page->gameObject().SetActive(false);
}

hh::GameObject* UIManager::GetMenuObj(std::type_index menuType) const {
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        if (!page)
            continue;
        const UIPage& p = *page; // the page's own class, not the reference's
        if (std::type_index(typeid(p)) == menuType)
            return &page->gameObject();
    }
    return nullptr;
}

// Only direct children count, and their order becomes the page order that the first-match searches
// follow. The HUD and the fade are tested before UIPage, so a child carrying either stays out of
// the list. Only the list is cleared: with no such child, m_uiPlay or m_uiFade keeps its old
// value.
void UIManager::GetUICanvas() {
    m_listUIPage.clear();
    for (hh::Transform* child : transform().children()) {
        hh::GameObject& c = child->gameObject();
        if (UIPlay* hud = c.GetComponent<UIPlay>()) {
            m_uiPlay = hud;
        } else if (UIFade* fade = c.GetComponent<UIFade>()) {
            m_uiFade = fade;
        } else if (UIPage* page = c.GetComponent<UIPage>()) {
            m_listUIPage.push_back(page);
            if (CanvasAnim* anim = c.GetComponent<CanvasAnim>()) {
                anim->GetRect();
                if (UIConfig* config = c.GetComponent<UIConfig>())
                    config->m_anim = anim;
                anim->m_canvas = c.GetComponent<hh::Canvas>();
            }
        }
    }
}

void UIManager::UIEditMode() {
    for (const hh::Ref<UIPage>& page : m_listUIPage) {
        if (!page)
            continue;
        page->GetConfig();
        bool show = true;
        // With m_editMode off every page is shown. With it on, only pages of type m_UI are, and
        // None hides them all.
        if (m_editMode)
            show = m_UI != UIType::None && page->m_uiConfig && page->m_uiConfig->m_type == m_UI;
        page->gameObject().SetActive(show);
    }
}

void UIManager::CreateAlertPlayer(hh::Transform* targetShowAlert) {
    _targetShowAlertPlayer = targetShowAlert;
    // Without a target or its capsule the marker is still spawned, at zero, but Update does not
    // move it.
    _colliderShowAlertPlayer =
        targetShowAlert ? targetShowAlert->GetComponent<hh::CapsuleCollider>() : nullptr;
    hh::Transform* parent = combatCanvas ? &combatCanvas->transform() : nullptr;
    _cloneAlertPlayer =
        Utilities::USpawner::CreateSpawner(hh::Vector3::zero(), parent, kAlertTemplate, false);
}

void UIManager::DestroyAlertPlayer() {
    if (!_cloneAlertPlayer)
        return;
    Utilities::USpawner::DestroySpawner(_cloneAlertPlayer.get(), 0);
    // Clearing the reference makes a second call do nothing and stops Update from moving a marker
    // already given back.
    _cloneAlertPlayer = nullptr;
}

void UIManager::Update() {
    if (!_cloneAlertPlayer || !_targetShowAlertPlayer || !_colliderShowAlertPlayer)
        return;
    hh::Camera* cam = hh::Camera::main();
    if (!cam)
        return;
    // A target at height 0 with a capsule 2 high gives a point at 0 + 2 + 1.25 = 3.25. It is
    // projected again each frame, since target and camera may both move.
    const hh::Vector3 p = _targetShowAlertPlayer->position();
    const float h = _colliderShowAlertPlayer->bounds().size().y;
    _cloneAlertPlayer->transform().SetPosition(cam->WorldToScreenPoint({p.x, p.y + h + kAlertHeadroom, p.z}));
}
