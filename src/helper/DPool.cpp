/*
 * Keeps inactive copies of templates and lends them out by name. SpawnObjectPool fills the list,
 * GetFreePoolObject activates a matching copy, and CheckInitMorePool then refills the stock. A
 * copy comes back without any change to the list: being inactive makes it free again.
 */
#include "helper/DPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"

namespace Varnok::Helper {

bool DPool::IsFree(const hh::GameObject* copy, const std::string& name) const {
    return copy && copy->name() == name && !copy->activeInHierarchy();
}

void DPool::MakeCopy(const ObjectPool& entry, hh::Transform* parent) {
    hh::GameObject* copy = hh::Instantiate(entry.m_poolTemplate.get(), parent);
    if (!copy)
        return;
    // IsFree matches on this name, so renaming a copy takes it out of its pool.
    copy->set_name(entry.m_namePool);
    copy->SetActive(false);
    m_listInstance.push_back(copy);
}

void DPool::SpawnObjectPool() {
    for (const ObjectPool& entry : m_listPools)
        for (int i = 0; i < entry.m_total; ++i)
            MakeCopy(entry, &transform());
}

hh::GameObject* DPool::GetFreePoolObject(const std::string& name, hh::Transform* parent) {
    hh::GameObject* found = nullptr;
    for (const hh::Ref<hh::GameObject>& copy : m_listInstance)
        if (IsFree(copy.get(), name)) {
            found = copy.get();
            break;
        }
    if (found) {
        found->transform().SetParent(parent, true);
        found->SetActive(true);
    }
    // Runs after the activation, so the copy just handed out is not counted as free. With none
    // free the caller gets null, but the new copies can serve the next call.
    CheckInitMorePool(name);
    return found;
}

int DPool::FreeCount(const std::string& name) const {
    int n = 0;
    for (const hh::Ref<hh::GameObject>& copy : m_listInstance)
        if (IsFree(copy.get(), name))
            ++n;
    return n;
}

void DPool::CheckInitMorePool(const std::string& name) {
    if (FreeCount(name) >= kTopUp)
        return;
    const ObjectPool* last = nullptr;
    // The last entry of a repeated name wins; an unknown name adds nothing.
    for (const ObjectPool& entry : m_listPools)
        if (entry.m_namePool == name)
            last = &entry;
    if (!last)
        return;
    // The top-up goes under the pool's parent, not under the pool itself.
    const ObjectPool entry = *last;
    for (int i = 0; i < kTopUp; ++i)
        MakeCopy(entry, transform().parent());
}

// Must run before copies are made: those made under an empty name do not match the name filled in
// here.
void DPool::GetPoolConfig() {
    for (ObjectPool& entry : m_listPools)
        if (entry.m_namePool.empty() && entry.m_poolTemplate && !entry.m_poolTemplate->nodes.empty())
            entry.m_namePool = entry.m_poolTemplate->nodes[0].name;
}

} // namespace Varnok::Helper
