// Scenes: the build list, additive and single loads completing on the next frame, unloads,
// and objects that survive loads.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts destroyed markers over all scenes; since each listed scene's root carries one, the count
// tells how many roots have gone.
class Marker : public ComponentT<Marker> {
public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base set-up comes first because it provides the engine; the scenes it leaves loaded
        // are then cleared so that Loaded() starts empty.
        engine->UnloadAllScenes();
        // The order fixes the build indices used as numbers below: Game is 0, Home 1 and Result 2.
        for (const char* name : {"Game", "Home", "Result"}) {
            SceneManager::AddToBuildList(name, [name](Scene&) {
                GameObject::Create(std::string(name) + "Root")->AddComponent<Marker>();
            });
        }
        // The counter is static and outlives a test, so it is reset last, after the unload above
        // may have raised it.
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
    // LoadScene has already taken effect here, while the async load waits for the next Step.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game", "Home"}));
    EXPECT_EQ(SceneManager::GetSceneAt(1)->BuildIndex(), 1);
}

TEST_F(SceneTest, SingleReloadWithACloseInTheSameFrameLeavesOnlyAFreshGameScene) {
    Scene* first = SceneManager::LoadScene("Game");
    GameObject* oldRoot = first->Root(0);
    // The raw pointer would dangle after the reload; the Ref turns false instead.
    Ref<GameObject> oldRef(oldRoot);
    SceneManager::LoadSceneAsync("Result", LoadSceneMode::Additive);
    Step();
    SceneManager::LoadSceneAsync(0, LoadSceneMode::Single);
    // Both requests are pending in the same frame, and the number is a build index, so this closes
    // Result.
    SceneManager::UnloadSceneAsync(2);
    Step();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    EXPECT_FALSE(oldRef);
    // The first Game root and the Result root; the fresh Game root is still alive.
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

// Each object keeps its tree's scene instead of asking its root: every move of a branch has
// to reach the objects deep inside it.
TEST_F(SceneTest, EveryObjectOfABranchFollowsTheBranchFromSceneToScene) {
    GameObject* seenWhileBuilt = nullptr;
    // Starts as true so that the check below fails if the builder does not set it.
    bool liveWhileBuilt = true;
    SceneManager::AddToBuildList("Built", [&](Scene& built) {
        GameObject* top = GameObject::Create("top");
        seenWhileBuilt = GameObject::Create("inner", GameObject::Create("middle", top));
        liveWhileBuilt = seenWhileBuilt->IsLive();
        // The object sits two levels below its root, so the scene must already be known deep in
        // the tree during building.
        EXPECT_EQ(seenWhileBuilt->GetScene(), &built);
    });
    Scene* game = SceneManager::LoadScene("Game");
    Scene* built = SceneManager::LoadScene("Built", LoadSceneMode::Additive);
    ASSERT_NE(seenWhileBuilt, nullptr);
    EXPECT_FALSE(liveWhileBuilt) << "no lifecycle calls while its scene is being built";
    EXPECT_TRUE(seenWhileBuilt->IsLive());

    GameObject* branch = GameObject::Create("branch", game->Root(0));
    // The leaf is two levels below the branch, and only the branch is moved, so the leaf can learn
    // of a move only through its ancestors.
    GameObject* leaf = GameObject::Create("leaf", GameObject::Create("twig", branch));
    auto model = GameObject::CreateTemplate("model");
    // The template has the same depth as the branch but belongs to no scene; its copy below has to
    // take on the scene of its new parent right down to the leaf.
    GameObject* modelLeaf = GameObject::Create("leaf", GameObject::Create("twig", model.get()));
    EXPECT_EQ(modelLeaf->GetScene(), nullptr);
    EXPECT_FALSE(modelLeaf->IsLive());
    GameObject* copiedLeaf = Instantiate(*model, built->Root(0))->FindChild("leaf");
    ASSERT_NE(copiedLeaf, nullptr);

    struct Case {
        const char* move;
        std::function<void()> make;
        Scene* scene; // the leaf's afterwards (nullptr: the scene of surviving objects)
    };
    // The order matters, as each move starts where the one before it ended: detaching the branch
    // leaves it in the second scene only because it was put there just before. After the unload of
    // index 0 the first scene is gone, so later cases must not use its pointer.
    const std::vector<Case> cases = {
        {"made under a root", [] {}, game},
        {"under an object of another scene", [&] { branch->SetParent(built->Root(0)); }, built},
        {"a root of that scene", [&] { branch->SetParent(nullptr); }, built},
        {"back under an object of the first", [&] { branch->SetParent(game->Root(0), false); }, game},
        {"kept over loads with its root", [&] { DontDestroyOnLoad(branch); }, nullptr},
        {"its old scene unloaded", [&] { SceneManager::UnloadSceneAsync(0); }, nullptr},
        {"moved into a scene again", [&] { branch->SetParent(built->Root(0)); }, built},
    };
    for (const Case& c : cases) {
        c.make();
        // Lets the async unload complete; the other moves must still hold after a frame.
        Step();
        Scene* expected = c.scene ? c.scene : SceneManager::PersistentScene();
        EXPECT_EQ(leaf->GetScene(), expected) << c.move;
        EXPECT_TRUE(leaf->IsLive()) << c.move;
    }
    EXPECT_EQ(copiedLeaf->GetScene(), built);
    EXPECT_EQ(modelLeaf->GetScene(), nullptr) << "the model stays out of every scene";

    // Unloading the scene the branch is in now ends the leaf with it.
    Ref<GameObject> gone(leaf);
    // The index is looked up by name because this scene was listed after those from the set-up.
    SceneManager::UnloadSceneAsync(SceneManager::BuildIndexOf("Built"));
    Step();
    EXPECT_FALSE(gone);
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
        // The component is added after its object has left the scene being built, so calls made
        // only for objects still in that scene would miss it.
        made = o->AddComponent<Awoken>();
    });
    SceneManager::LoadScene("Maker");
    ASSERT_NE(made, nullptr);
    // No Step is needed: Awake has run by the time LoadScene returns.
    EXPECT_TRUE(made->awake);
}

} // namespace
