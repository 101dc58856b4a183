#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <map>
#include <string>
#include <vector>

namespace Varnok::Helper {

struct TemplateParticles {
    std::string Name; // label only
    int32_t Total = 0;
    hh::AssetRef<hh::Template> Template; // its name is the pool's key
};

struct TypePool {
    std::string Name; // label only
    std::vector<TemplateParticles> ListObject;
};

// Pools of inactive copies keyed by template name, filled on creation; hands out a free copy
// and makes one more when every copy is busy.
class PoolManager : public hh::Behaviour {
public:
    const char* TypeName() const override { return "PoolManager"; }

    // The most recently created pool manager.
    static inline hh::Ref<PoolManager> Instance;

    std::vector<TypePool> typesOfPool;
    std::map<std::string, std::vector<hh::Ref<hh::GameObject>>> m_ListPools;
    bool m_Initialized = false;

    void Awake() override;
    // Fills the pools once; a template listed twice is pooled once, with the first count.
    void Init();
    // `count` more inactive copies per record of that template. A name without a pool is ignored.
    void Spawn(const std::string& keyName, int count);
    // The first inactive copy, not activated; one more is made when all are busy.
    hh::GameObject* GetFreeObject(const std::string& name);
    hh::GameObject* GetFreeObjectPool(const std::string& name, hh::Vector3 pos, bool isPlayParticle,
                                      bool isActive);
    // 0 for a name without a pool.
    int GetCount(const std::string& keyName) const;
    void ResetAll();
    // Deactivates (or, with isDestroy, removes and destroys) the active copies of a pool.
    void DesSpawn(const std::string& name, bool isDestroy);
    void GetPoolData() {}

private:
    hh::GameObject* MakeCopy(const hh::Template& t);
};

} // namespace Varnok::Helper
