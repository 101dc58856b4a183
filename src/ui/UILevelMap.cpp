/*
 * Builds one node per level from a template, colours it by the profile's level, and scrolls the
 * list by touch. Start builds and centres the profile's level; later enables refresh and centre it
 * again. Update turns the first touch into an offset, which SetScroll clamps and writes to the
 * content. Open handles taps on the nodes and reads the drag flag that Update sets, so a touch
 * that scrolled does not also open a level.
 */
#include "ui/UILevelMap.h"

#include "flow/LevelLoader.h"
#include "flow/Loader.h"
#include "platform/core/GameObject.h"
#include "platform/data/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "profile/LevelOverride.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Without a profile this gives 1, so at most level 1 is open.
int ProfileLevel() {
    const UserDataManager* profile = UserDataManager::I();
    return profile ? profile->m_userDataSave.m_levelGame : 1;
}

int LevelCount() {
    return LevelLoader::Instance ? static_cast<int>(LevelLoader::Instance->levels.size()) : 0;
}

// Screen pixels per reference pixel of this element's canvas.
float ScreenScale(const hh::RectTransform& rt) {
    // The distance on screen between two points one unit apart. Update divides by it, hence the 1
    // for a flattened element. At scale 2, a finger move of 60 pixels counts as 30.
    const hh::Vector3 a = rt.transform().TransformPoint({0, 0, 0});
    const hh::Vector3 b = rt.transform().TransformPoint({0, 1, 0});
    const float s = std::fabs(b.y - a.y);
    return s > 0 ? s : 1.0f;
}

} // namespace

void UILevelMap::Start() {
    if (m_btnClose)
        m_btnClose->AddListener([] { UIManager::I()->OnEnablePanel(UIType::UIStart); });
    // Build comes first: ScrollTo returns early while m_nodes is empty.
    Build();
    ScrollTo(ProfileLevel());
}

void UILevelMap::OnEnable() {
    UIPage::OnEnable();
    m_touching = m_dragging = false;
    if (m_built) {
        Refresh();
        ScrollTo(ProfileLevel());
    }
}

void UILevelMap::Build() {
    const hh::Template* node = m_nodeTemplate.get();
    if (m_built || !node || !m_content)
        return;
    m_built = true;
    for (int level = 1; level <= LevelCount(); ++level) {
        hh::GameObject* go = hh::Instantiate(node, &m_content->transform());
        go->set_name("Level" + std::to_string(level));
        if (hh::Transform* t = go->transform().Find("Number"))
            if (hh::Text* number = t->gameObject().GetComponent<hh::Text>())
                number->text = std::to_string(level);
        if (hh::Button* button = go->GetComponent<hh::Button>())
            button->AddListener([this, level] { Open(level); });
        m_nodes.push_back(go);
    }
    Refresh();
}

void UILevelMap::Refresh() {
    const PlayerProgress* progress = PlayerProgress::I();
    const int reached = ProfileLevel();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        hh::GameObject* node = m_nodes[i].get();
        if (!node)
            continue;
        const int level = static_cast<int>(i) + 1;
        // With the profile at level 4, nodes 1 to 3 get the won colour, 4 the current one, and 5
        // onwards are locked.
        const bool locked = level > reached;
        const int stars = progress ? progress->Stars(level) : 0;
        if (hh::Image* face = node->GetComponent<hh::Image>())
            face->color = locked ? m_lockedColor : level == reached ? m_currentColor : m_wonColor;
        if (hh::Transform* lock = node->transform().Find("Lock"))
            lock->gameObject().SetActive(locked);
        for (int s = 0; s < 3; ++s)
            if (hh::Transform* t = node->transform().Find("Star" + std::to_string(s)))
                if (hh::Image* star = t->gameObject().GetComponent<hh::Image>()) {
                    t->gameObject().SetActive(!locked);
                    star->color = s < stars ? m_starOn : m_starOff;
                }
    }
}

bool UILevelMap::Open(int level) {
    // A drag that ends on a node scrolled the map; it is no tap.
    if (m_dragging || level < 1 || level > ProfileLevel() || level > LevelCount())
        return false;
    // The override has to be settled before the reload. Playing the profile's own level drops one
    // left by an earlier replay.
    if (level == ProfileLevel())
        ClearLevelOverride();
    else
        ApplyLevelOverride(level); // a replay: the profile keeps its level
    Loader::ReloadActiveScene();
    return true;
}

float UILevelMap::MaxScroll() const {
    if (!m_content || !m_viewport)
        return 0.0f;
    // From the grid itself: its fitter may not have sized the content yet this frame.
    const hh::GridLayoutGroup* grid = m_content->GetComponent<hh::GridLayoutGroup>();
    const float height = grid ? grid->PreferredSize().y : m_content->rect().height;
    return std::max(0.0f, height - m_viewport->rect().height);
}

void UILevelMap::SetScroll(float y) {
    // MaxScroll is never below 0, so the bounds keep the order std::clamp requires. A list 2000
    // high in a viewport of 1200 scrolls from 0 to 800.
    m_scroll = std::clamp(y, 0.0f, MaxScroll());
    if (m_content)
        m_content->SetAnchoredPosition({m_content->anchoredPosition().x, m_scroll});
}

void UILevelMap::ScrollTo(int level) {
    if (!m_viewport || level < 1 || static_cast<size_t>(level) > m_nodes.size() || !m_nodes[level - 1])
        return;
    const hh::GridLayoutGroup* grid = m_content ? m_content->GetComponent<hh::GridLayoutGroup>() : nullptr;
    if (!grid)
        return;
    // The node's centre below the content's top edge, put in the middle of the viewport.
    const int row = (level - 1) / std::max(1, grid->Columns(static_cast<int>(m_nodes.size())));
    // Level 8 in 3 columns is in row 2, counted from 0. With top padding 20, cells 200 high and
    // spacing 10, its centre lies at 20 + 420 + 100 = 540, and a viewport 800 high asks for scroll
    // 140. SetScroll clamps that, so nodes near either end may stay off centre.
    const float below =
        grid->padding.top + row * (grid->cellSize.y + grid->spacing.y) + grid->cellSize.y * 0.5f;
    SetScroll(below - m_viewport->rect().height * 0.5f);
}

void UILevelMap::Update() {
    if (hh::Input::touchCount() == 0) {
        // m_dragging outlives the touch, so a click delivered on release still finds it set; the
        // next touch clears it.
        m_touching = false;
        return;
    }
    const hh::Touch touch = hh::Input::GetTouch(0);
    if (touch.phase == hh::TouchPhase::Began || !m_touching) {
        m_touching = true;
        m_dragging = false;
        m_touchStart = touch.position;
        m_scrollAtTouch = m_scroll;
        // A touch outside the viewport stays unanchored, so this block runs again each frame until
        // the finger comes inside, and the scroll is measured from there.
        if (m_viewport && !m_viewport->ContainsScreenPoint(touch.position))
            m_touching = false;
        return;
    }
    if (!m_viewport)
        return;
    // Measured from the touch's start, not from the last frame, so passing the threshold moves the
    // list by the whole distance at once.
    const float moved = (touch.position.y - m_touchStart.y) / ScreenScale(*m_viewport);
    if (!m_dragging && std::fabs(moved) >= m_dragDistance)
        m_dragging = true;
    if (m_dragging)
        SetScroll(m_scrollAtTouch + moved); // a finger moving up pulls the list up
}
