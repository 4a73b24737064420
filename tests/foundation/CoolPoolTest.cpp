/*
 * Checks the object pool, which keeps copies of a template in a list per tag, hides the free ones
 * and activates those it hands out. The tests fill a pool with Init, take copies with Spawn,
 * return them with Despawn, and then look into the pool's own list to see which copy was used.
 * Delayed returns and destructions need engine frames, so RunSeconds or Step comes between the
 * call and the check. The fixture's template has colour 1, which lets a test tell a copy of the
 * template from a copy of a marked entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CoolPool.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

// A pooled effect with one designer field, so a copy shows where it was copied from.
class PoolEffect : public engine::ComponentT<PoolEffect> {
public:
    void Fields(engine::FieldVisitor& v) override { v("colour", colour); }
    // The default 0 differs from the template's 1 and from the mark 7 used below, so a copy that
    // lost its value would be noticed.
    int colour = 0;
};

// A component the pooled effect does not carry.
class NotAnEffect : public engine::ComponentT<NotAnEffect> {};

namespace {

const std::string TAG = "INCREASE_ANIMATION_TAG";

class CoolPoolTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        prefab = engine::GameObject::CreateTemplate("Effect");
        prefab->AddComponent<PoolEffect>()->colour = 1;
        pool = CoolPool::Instance();
    }

    // Gives 0 for a tag without a list, so a size check can safely come before Entry, which does
    // not test for a missing list.
    size_t PoolSize() const {
        const CoolPool::Pool* list = pool->Find(TAG);
        return list ? list->size() : 0;
    }
    // Needs an existing list and an index below PoolSize; neither is checked here.
    engine::GameObject* Entry(size_t i) const { return (*pool->Find(TAG))[i].Get(); }
    // Needs an existing list without destroyed copies, as it reads through each entry. An empty
    // list counts as hidden.
    bool AllHidden() const {
        for (const auto& copy : *pool->Find(TAG))
            if (copy->ActiveSelf()) return false;
        return true;
    }

    // The fixture owns the template, while the pool pointer is borrowed from the singleton.
    std::unique_ptr<engine::GameObject> prefab;
    CoolPool* pool = nullptr;
};

TEST_F(CoolPoolTest, InitMakesHiddenCopiesUnderThePoolObject) {
    pool->Init(TAG, prefab.get(), 2);

    ASSERT_EQ(PoolSize(), 2u);
    EXPECT_TRUE(AllHidden());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Entry(i)->Parent(), pool->GetGameObject());
        EXPECT_EQ(Entry(i)->GetComponent<PoolEffect>()->colour, 1);
    }
}

TEST_F(CoolPoolTest, ThirdSpawnOfAPoolOfTwoGrowsFromTheFirstEntry) {
    pool->Init(TAG, prefab.get(), 2);
    engine::GameObject* a = pool->Spawn(TAG);
    engine::GameObject* b = pool->Spawn(TAG);
    // Marks the first entry: the new copy must carry it, the template does not.
    a->GetComponent<PoolEffect>()->colour = 7;

    // Both copies are in use, so the pool has to grow. Colour 7 proves that the new copy was made
    // from entry 0 and not from the template, which still has 1.
    engine::GameObject* c = pool->Spawn(TAG);

    EXPECT_EQ(a, Entry(0));
    EXPECT_EQ(b, Entry(1));
    ASSERT_EQ(PoolSize(), 3u);
    EXPECT_EQ(c, Entry(2));
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(c->Parent(), pool->GetGameObject());
    EXPECT_EQ(c->GetComponent<PoolEffect>()->colour, 7);
}

TEST_F(CoolPoolTest, SpawnHandsOutTheFirstFreeCopy) {
    pool->Init(TAG, prefab.get(), 3);
    pool->Spawn(TAG);
    engine::GameObject* second = pool->Spawn(TAG);
    pool->Spawn(TAG);
    // With a delay of 0 the copy is free at once, without a frame in between. Freeing the middle
    // one shows that the search goes by use and not by position.
    pool->Despawn(TAG, second, 0);

    EXPECT_EQ(pool->Spawn(TAG), second);
    EXPECT_EQ(PoolSize(), 3u);
}

TEST_F(CoolPoolTest, DelayedDespawnFreesTheCopyOnlyAfterTheDelay) {
    pool->Init(TAG, prefab.get(), 1);
    engine::GameObject* effect = pool->Spawn(TAG);
    pool->Despawn(TAG, effect, 1.5f);

    RunSeconds(1.4f);
    EXPECT_TRUE(effect->ActiveSelf());
    // At 1.4 s of 1.5 s the copy is still in use, so this spawn has to make another one.
    engine::GameObject* other = pool->Spawn(TAG);
    EXPECT_NE(other, effect);
    pool->Despawn(TAG, other, 0);

    RunSeconds(0.2f);
    EXPECT_FALSE(effect->ActiveSelf());
    // Both copies are free at 1.6 s, and the earlier entry in the list wins.
    EXPECT_EQ(pool->Spawn(TAG), effect);
}

TEST_F(CoolPoolTest, DelayedDespawnWaitsInScaledTime) {
    pool->Init(TAG, prefab.get(), 1);
    engine::GameObject* effect = pool->Spawn(TAG);
    engine::Time::SetTimeScale(0.5f);
    pool->Despawn(TAG, effect, 1.5f);

    // At half speed the 1.5 s delay lasts 3.0 real seconds: 2.9 s give 1.45 s of game time, and
    // 0.2 s more give 1.55 s.
    RunSeconds(2.9f);
    EXPECT_TRUE(effect->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(CoolPoolTest, DelayedDespawnOfAnObjectDestroyedMeanwhileDoesNothing) {
    pool->Init(TAG, prefab.get(), 1);
    engine::GameObject* effect = pool->Spawn(TAG);
    pool->Despawn(TAG, effect, 0.5f);
    // The object goes away before its 0.5 s are over, so the pending return finds no target and
    // must not log an error.
    engine::Destroy(effect);

    RunSeconds(1.0f);

    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(CoolPoolTest, DespawnWithoutObjectOrPoolDoesNothing) {
    pool->Init(TAG, prefab.get(), 1);
    engine::GameObject* effect = pool->Spawn(TAG);

    // The type is written out because it cannot be deduced from nullptr.
    pool->Despawn<engine::GameObject>(TAG, nullptr, 0);
    pool->Despawn("NO_SUCH_TAG", effect, 0);

    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(CoolPoolTest, SpawnOnATagWithoutPoolYieldsNone) {
    EXPECT_EQ(pool->Spawn("EXPLODE_BABY"), nullptr);
    // A null template must not leave even an empty list behind, so Find still gives null.
    pool->Init("EXPLODE_BABY", static_cast<engine::GameObject*>(nullptr), 2);
    EXPECT_EQ(pool->Find("EXPLODE_BABY"), nullptr);
}

TEST_F(CoolPoolTest, SpawnReturnsTheRequestedComponentOrNone) {
    pool->Init(TAG, prefab.get(), 2);

    PoolEffect* effect = pool->Spawn<PoolEffect>(TAG);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetGameObject(), Entry(0));
    // The copy is handed out all the same: it is in use from now on.
    EXPECT_EQ(pool->Spawn<NotAnEffect>(TAG), nullptr);
    EXPECT_TRUE(Entry(1)->ActiveSelf());
}

TEST_F(CoolPoolTest, ComponentTemplatesAndComponentDespawnStandForTheirObjects) {
    PoolEffect* template_ = prefab->GetComponent<PoolEffect>();
    pool->Init(TAG, template_, 1);
    PoolEffect* effect = pool->Spawn<PoolEffect>(TAG);

    pool->Despawn(TAG, effect, 0);

    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
}

TEST_F(CoolPoolTest, InitAfterCopiesWereDestroyedRebuildsAllHidden) {
    pool->Init(TAG, prefab.get(), 2);
    engine::GameObject* kept = pool->Spawn(TAG);
    engine::Destroy(Entry(1));
    Step();
    // The destroyed copy is passed over: the pool grows to a third copy, in use.
    pool->Spawn(TAG);
    ASSERT_EQ(PoolSize(), 3u);
    engine::Destroy(Entry(2));
    Step();

    // The list now holds one live copy and two destroyed ones. Init drops the dead entries, keeps
    // the live copy at the front, hides it, and adds one new copy to reach 2.
    pool->Init(TAG, prefab.get(), 2);

    ASSERT_EQ(PoolSize(), 2u);
    EXPECT_EQ(Entry(0), kept);
    EXPECT_TRUE(AllHidden());
}

TEST_F(CoolPoolTest, PoolAndCopiesSurviveAGameSceneReload) {
    pool->Init(TAG, prefab.get(), 2);
    engine::SceneManager::AddToBuildList("Gameplay", nullptr);
    // Index 0 is the scene just added to the build list. Single mode replaces the current scene,
    // and the step lets the load finish.
    engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
    Step();

    EXPECT_EQ(CoolPool::Instance(), pool);
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_NE(pool->Spawn(TAG), nullptr);
}

} // namespace
