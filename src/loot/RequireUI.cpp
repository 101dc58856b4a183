/*
 * Turns the home's slots into a short list of missing furniture and keeps its counts current.
 * Start groups the slots by record name, sorts the groups and makes an entry for each; UpdateUI
 * later finds an entry by its icon's asset name and moves the count by one. Start copies
 * PlayerHome's slot list, so that list has to be filled by then.
 */
#include "loot/RequireUI.h"

#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireBox.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"

#include <algorithm>
#include <string>

namespace {
struct Group {
    std::string Name;
    const hh::Sprite* Image = nullptr;
    int Count = 0;
};
} // namespace

void RequireUI::Awake() {
    if (!Instance)
        Instance = this;
}

void RequireUI::Start() {
    PlayerHome* home = PlayerHome::I();
    if (!home) {
        Debug::Log("RequireUI: the scene has no PlayerHome; the panel stays empty");
        return;
    }
    m_RequireObstacles = home->m_Obstacles;
    // There are never more groups than slots, so the entry index below stays in range. Cells past
    // the last group stay null and UpdateUI skips them.
    requireBoxs.assign(m_RequireObstacles.size(), nullptr);

    // Groups in order of their first slot, then a stable sort by count.
    std::vector<Group> groups;
    for (const hh::Ref<MaskObstacles>& slot : m_RequireObstacles) {
        const Obstacles* record = slot ? slot->m_Obstacle.get() : nullptr;
        const std::string name = record ? record->m_name : std::string();
        // Slots named chair, lamp, chair give chair 2 and lamp 1, and the sort then puts lamp
        // first. Slots without a record are counted together under the empty name.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.Name == name; });
        if (it == groups.end())
            groups.push_back({name, record ? record->icon.get() : nullptr, 1});
        else
            ++it->Count;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.Count < b.Count; });

    if (!requireBox) {
        Debug::Log("RequireUI: no entry template is set");
        return;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        hh::GameObject* entry = hh::Instantiate(requireBox.get(), &transform());
        RequireBox* box = entry ? entry->GetComponent<RequireBox>() : nullptr;
        requireBoxs[i] = box;
        if (box)
            box->DisplayUI(groups[i].Count, groups[i].Image);
    }
}

void RequireUI::UpdateUI(RealObstacles* ro, bool isRemove) {
    const std::string iconName = ro->m_Obstacle ? ro->m_Obstacle->IconName() : std::string();
    Debug::Log(iconName);
    for (const hh::Ref<RequireBox>& ref : requireBoxs) {
        RequireBox* box = ref.get();
        if (!box || SpriteAssetName(box->Icon()) != iconName)
            continue;
        box->SetAmount(box->Amount() + (isRemove ? -1 : 1));
        // An entry that reaches zero is hidden, not destroyed, so that it can return: a count of 1
        // drops to 0 and hides, then rises to 1 and shows again.
        if (box->Amount() > 0) {
            box->gameObject().SetActive(true);
            box->UpdateUI(box->Amount());
        } else {
            box->gameObject().SetActive(false);
        }
        return;
    }
}
