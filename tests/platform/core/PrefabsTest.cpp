// Code-built templates looked up by name: built once, copied many times.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PrefabsTest = testing_support::EngineFixture;

TEST_F(PrefabsTest, BuildsOnceOnFirstUseAndCopiesAreIndependent) {
    int builds = 0;
    Prefabs::Register("Gem", [&builds] {
        ++builds;
        auto root = GameObject::CreateTemplate("Gem");
        GameObject::Create("Model", root.get());
        return root;
    });
    // Registering alone must not run the builder; the first Load does that.
    EXPECT_EQ(builds, 0);
    const GameObject* t = Prefabs::Load("Gem");
    ASSERT_NE(t, nullptr);
    // The same pointer comes back, so the second Load reuses the template and the count stays at
    // 1.
    EXPECT_EQ(Prefabs::Load("Gem"), t);
    EXPECT_EQ(builds, 1);

    GameObject* a = Instantiate(*t, nullptr);
    GameObject* b = Instantiate(*t, nullptr);
    // If the copies shared their Model child, hiding it through one would hide it in the other.
    a->Child(0)->SetActive(false);
    EXPECT_TRUE(b->Child(0)->ActiveSelf());
    EXPECT_FALSE(t->IsLive()) << "the template itself never enters a scene";
    EXPECT_EQ(Prefabs::Load("Missing"), nullptr);
    // The builder refers to the local counter, so it must not run after this test returns.
    Prefabs::Clear();
}

} // namespace
