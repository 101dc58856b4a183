/*
 * Checks two pools that hand out ready-made copies of a template by name and make more when they
 * run short. DPool is filled by the first step and tops up while some copies are still free;
 * PoolManager is ready straight after the spawn and grows only when all its copies are busy. Both
 * are reached through a static instance that the spawned component sets. For PoolManager a copy
 * counts as busy while it is active, which decides both reuse and removal.
 */
#include "flow/GameTestEnv.h"
#include "helper/DPool.h"
#include "helper/PoolManager.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"
#include "ui/RegisterPageTypes.h"

#include <gtest/gtest.h>

namespace {

using Varnok::Helper::DPool;
using Varnok::Helper::PoolManager;

class NamedPools : public ::testing::Test {
protected:
    NamedPools() { RegisterPageTypes(); }
    // Declared before the world, so it is set up first and destroyed last.
    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
};

TEST_F(NamedPools, DPoolTopsUpByFiveUnderThePoolsParentWhenFewerThanFiveStayFree) {
    // The pool is a child of Effects, so that the pool and its parent can be told apart as parents
    // of the copies.
    hh::GameObject* root = tw.Spawn(R"({"name": "Effects", "children": [{"name": "Pool", "components": [
        {"type": "DPool", "m_listPools": [{"m_namePool": "puff", "m_poolTemplate": {"prefab": "effects/dust"},
                                           "m_total": 5}]}]}]})");
    ASSERT_NE(root, nullptr);
    tw.Step(1);
    DPool* pool = DPool::I.get();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->m_listInstance.size(), 5u);
    EXPECT_EQ(pool->m_listInstance[0]->name(), "puff");
    EXPECT_EQ(pool->m_listInstance[0]->transform().parent(), &pool->transform());

    hh::GameObject* holder = tw->CreateGameObject("Holder");
    hh::GameObject* copy = pool->GetFreePoolObject("puff", &holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    // Taking one of 5 leaves 4 free, which is below 5, so the same call adds 5 more.
    ASSERT_EQ(pool->m_listInstance.size(), 10u) << "4 stayed free, so 5 more";
    // The first five copies hang under the pool itself, but the added ones go under its parent and
    // start inactive.
    for (size_t i = 5; i < 10; ++i) {
        EXPECT_EQ(pool->m_listInstance[i]->transform().parent(), &root->transform());
        EXPECT_FALSE(pool->m_listInstance[i]->activeSelf());
    }
    // 4 left from the first batch plus the 5 new ones; only the copy handed out is not free.
    EXPECT_EQ(pool->FreeCount("puff"), 9);

    EXPECT_EQ(pool->GetFreePoolObject("smoke", &holder->transform()), nullptr) << "no such pool";
    EXPECT_EQ(pool->m_listInstance.size(), 10u);
}

TEST_F(NamedPools, PoolManagerGrowsWhenBusyAndRetiresOnlyActiveCopies) {
    // Two records name the same template. Copies are then looked up as "Dust", not by the record
    // name "fx".
    tw.Spawn(R"({"name": "Pools", "components": [{"type": "PoolManager", "typesOfPool": [
        {"Name": "fx", "ListObject": [{"Total": 2, "Template": {"prefab": "effects/dust"}},
                                      {"Total": 7, "Template": {"prefab": "effects/dust"}}]}]}]})");
    PoolManager* pools = PoolManager::Instance.get();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->GetCount("Dust"), 2) << "a template listed twice is pooled once, with the first count";

    // With the last argument false the copy is placed but left inactive, so it still counts as
    // free and the next call returns it again.
    hh::GameObject* a = pools->GetFreeObjectPool("Dust", {1, 2, 3}, true, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().position(), (hh::Vector3{1, 2, 3}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools->GetFreeObjectPool("Dust", {0, 0, 0}, false, true), a) << "still free, handed out again";
    // Takes the second copy, so both are now active and the count is still 2.
    EXPECT_NE(pools->GetFreeObjectPool("Dust", {0, 0, 0}, false, true), nullptr);
    EXPECT_EQ(pools->GetCount("Dust"), 2);
    hh::GameObject* grown = pools->GetFreeObject("Dust");
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_EQ(pools->GetCount("Dust"), 4) << "all busy: one more copy per record of the template";

    EXPECT_EQ(pools->GetFreeObjectPool("Smoke", {0, 0, 0}, false, true), nullptr);
    EXPECT_EQ(tw.log().Lines().back(), "GetFreeObject null: Smoke");

    // Two copies are active and the two grown ones are not, so removing the active ones brings 4
    // down to 2.
    pools->DesSpawn("Dust", true);
    EXPECT_EQ(pools->GetCount("Dust"), 2) << "only the inactive copies stay";
}

} // namespace
