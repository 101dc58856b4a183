#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <string>
#include <vector>

namespace Varnok::Helper {

struct ObjectPool {
    std::string m_namePool; // every copy is given this name
    hh::AssetRef<hh::Template> m_poolTemplate;
    int32_t m_total = 0; // copies made on the first frame
};

struct PoolGroup {
    std::vector<ObjectPool> m_listPoolObject;
};

// A flat list of named copies, made on the first frame; each request tops its pool up by five
// when fewer than five free copies of that name remain.
class DPool : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DPool"; }

    static constexpr int kTopUp = 5;

    // The most recently created pool.
    static inline hh::Ref<DPool> I;

    std::vector<ObjectPool> m_listPools;
    std::vector<hh::Ref<hh::GameObject>> m_listInstance; // in order of creation

    void Awake() override { I = this; }
    void Start() override { SpawnObjectPool(); }

    void SpawnObjectPool();
    // A free copy moved under `parent` (world pose kept) and activated; none when no copy is free.
    hh::GameObject* GetFreePoolObject(const std::string& name, hh::Transform* parent);
    // Five more copies, under the pool's parent, when fewer than five are free.
    void CheckInitMorePool(const std::string& name);
    // Names the unnamed entries after their templates.
    void GetPoolConfig();

    int FreeCount(const std::string& name) const;

private:
    bool IsFree(const hh::GameObject* copy, const std::string& name) const;
    void MakeCopy(const ObjectPool& entry, hh::Transform* parent);
};

} // namespace Varnok::Helper
