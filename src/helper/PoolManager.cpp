/*
 * Keeps stocks of inactive copies, one stock per template name, and lends them out by name. Init
 * fills m_ListPools from typesOfPool and sets m_Initialized; until then the lending, reset and
 * despawn calls do nothing. A copy counts as free purely by being inactive, so activating it takes
 * it out of the stock and deactivating it gives it back. GetFreeObject looks for such a copy and
 * calls Spawn for one more when there is none.
 */
#include "helper/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Instantiate.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace Varnok::Helper {

namespace {
// The pool key is the name of the template's first node; a record's own Name field plays no part
// in lookups.
std::string NameOf(const hh::AssetRef<hh::Template>& t) {
    return t && !t->nodes.empty() ? t->nodes[0].name : std::string();
}
} // namespace

void PoolManager::Awake() {
    Instance = this;
    Init();
}

hh::GameObject* PoolManager::MakeCopy(const hh::Template& t) {
    hh::GameObject* copy = hh::Instantiate(&t);
    if (!copy)
        return nullptr;
    // Parented under the manager and switched off, which is what marks the copy as free.
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(false);
    return copy;
}

void PoolManager::Init() {
    if (m_Initialized)
        return;
    m_ListPools.clear();
    for (const TypePool& group : typesOfPool) {
        for (const TemplateParticles& record : group.ListObject) {
            if (!record.Template)
                continue;
            const std::string key = NameOf(record.Template);
            if (m_ListPools.count(key))
                continue;
            // The entry is created even when Total is 0, so that pool starts empty and can still
            // grow on its first request; a name without an entry never gets one later.
            std::vector<hh::Ref<hh::GameObject>>& pool = m_ListPools[key];
            for (int i = 0; i < record.Total; ++i)
                if (hh::GameObject* copy = MakeCopy(*record.Template))
                    pool.push_back(copy);
        }
    }
    m_Initialized = true;
}

void PoolManager::Spawn(const std::string& keyName, int count) {
    auto pool = m_ListPools.find(keyName);
    if (pool == m_ListPools.end())
        return;
    // Each matching record adds its own `count`: a template listed twice and asked for 3 gains 6
    // copies.
    for (const TypePool& group : typesOfPool)
        for (const TemplateParticles& record : group.ListObject)
            if (record.Template && NameOf(record.Template) == keyName)
                for (int i = 0; i < count; ++i)
                    if (hh::GameObject* copy = MakeCopy(*record.Template))
                        pool->second.push_back(copy);
}

hh::GameObject* PoolManager::GetFreeObject(const std::string& name) {
    if (!m_Initialized)
        return nullptr;
    auto pool = m_ListPools.find(name);
    if (pool == m_ListPools.end())
        return nullptr;
    // References that have become null are passed over, not removed. The copy returned is still
    // inactive, so a second request before it is activated returns the same one.
    for (const hh::Ref<hh::GameObject>& copy : pool->second)
        if (copy && !copy->activeSelf())
            return copy.get();
    Spawn(name, 1);
    return pool->second.empty() ? nullptr : pool->second.back().get();
}

hh::GameObject* PoolManager::GetFreeObjectPool(const std::string& name, hh::Vector3 pos, bool isPlayParticle,
                                               bool isActive) {
    hh::GameObject* copy = GetFreeObject(name);
    if (!copy) {
        Debug::Log("GetFreeObject null: " + name);
        return nullptr;
    }
    // Placed before it is activated, so it does not come alive at the spot where it was last used.
    copy->transform().SetPosition(pos);
    copy->SetActive(isActive);
    if (isPlayParticle)
        if (hh::ParticleSystem* fx = copy->GetComponent<hh::ParticleSystem>()) {
            fx->Stop();
            fx->Play();
        }
    return copy;
}

int PoolManager::GetCount(const std::string& keyName) const {
    auto pool = m_ListPools.find(keyName);
    return pool == m_ListPools.end() ? 0 : static_cast<int>(pool->second.size());
}

// Nothing is destroyed: the pools keep their size and their copies become available again.
void PoolManager::ResetAll() {
    if (!m_Initialized)
        return;
    for (auto& entry : m_ListPools)
        for (const hh::Ref<hh::GameObject>& copy : entry.second)
            if (copy)
                copy->SetActive(false);
}

void PoolManager::DesSpawn(const std::string& name, bool isDestroy) {
    if (!m_Initialized)
        return;
    auto pool = m_ListPools.find(name);
    if (pool == m_ListPools.end())
        return;
    std::vector<hh::Ref<hh::GameObject>>& copies = pool->second;
    for (auto it = copies.begin(); it != copies.end();) {
        hh::GameObject* copy = it->get();
        if (copy && copy->activeSelf()) {
            if (isDestroy) {
                hh::Destroy(copy);
                // erase returns the element after the removed one, so the increment below is
                // skipped; otherwise a copy would be missed.
                it = copies.erase(it);
                continue;
            }
            copy->SetActive(false);
        }
        ++it;
    }
}

} // namespace Varnok::Helper
