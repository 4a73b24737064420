// Scenes: the build list, additive and single loads completing on the next frame, unloads,
// and objects that survive loads.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public ComponentT<Marker> {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->UnloadAllScenes();
        for (const char* name : {"Game", "Home", "Result"}) {
            SceneManager::AddToBuildList(name, [name](Scene&) {
                GameObject::Create(std::string(name) + "Root")->AddComponent<Marker>();
            });
        }
        Marker::destroyed = 0;
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            out.push_back(SceneManager::GetSceneAt(i)->Name());
        return out;
    }
};

TEST_F(SceneTest, LoadsCompleteOnTheNextFrame) {
    SceneManager::LoadScene("Game");
    SceneManager::LoadSceneAsync("Home", LoadSceneMode::Additive);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game", "Home"}));
    EXPECT_EQ(SceneManager::GetSceneAt(1)->BuildIndex(), 1);
}

TEST_F(SceneTest, SingleReloadWithACloseInTheSameFrameLeavesOnlyAFreshGameScene) {
    Scene* first = SceneManager::LoadScene("Game");
    GameObject* oldRoot = first->Root(0);
    Ref<GameObject> oldRef(oldRoot);
    SceneManager::LoadSceneAsync("Result", LoadSceneMode::Additive);
    Step();
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);
    SceneManager::UnloadSceneAsync(2);
    Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Marker::destroyed, 2);
}

TEST_F(SceneTest, UnloadingASceneThatIsNotLoadedDoesNothing) {
    SceneManager::LoadScene("Game");
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(2));
    Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
}

TEST_F(SceneTest, SurvivingObjectsOutliveASingleLoad) {
    SceneManager::LoadScene("Game");
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);
    Step();
    EXPECT_TRUE(ref);
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, AnObjectMovedToSurviveWhileItsSceneIsBuiltStillGetsItsCreationCalls) {
    struct Awoken : ComponentT<Awoken> {
        bool awake = false;
        void Awake() override { awake = true; }
    };
    Awoken* made = nullptr;
    SceneManager::AddToBuildList("Maker", [&made](Scene&) {
        GameObject* o = GameObject::Create("manager");
        DontDestroyOnLoad(o);
        made = o->AddComponent<Awoken>();
    });
    SceneManager::LoadScene("Maker");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->awake);
}

} // namespace
