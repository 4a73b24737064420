/*
 * Drives SceneMaster over the engine's scene list and checks which scenes are loaded after each
 * request. SetUp registers one builder per scene id, each making a single marked object, then
 * loads Gameplay and fetches the master. Opening, closing and reloading only queue work, so a test
 * calls Step before it looks for the result. Loaded names show what is there, and marker serials
 * tell a rebuilt scene from one that stayed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Scene.h"
#include "foundation/SceneID.h"
#include "foundation/SceneMaster.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using engine::SceneManager;

// Stands in for each scene's content: counts the copies built so far.
class SceneMarker : public engine::ComponentT<SceneMarker, Scene> {
public:
    static inline int built = 0;
    // The counter is raised first, so the first copy gets serial 1 and a serial of 0 means Awake
    // has not run.
    void Awake() override { serial = ++built; }
    int serial = 0;
};

namespace {

// The order counts: SetUp registers the scenes in this sequence, and each id's value must equal
// its build position.
constexpr SceneID ALL[] = {SceneID::Gameplay, SceneID::Home, SceneID::Result, SceneID::RewardSkin,
                           SceneID::ChestRoom};

class SceneMasterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The counter is static and outlives a test, so it starts again before Gameplay is built
        // as copy 1.
        SceneMarker::built = 0;
        SceneManager::ClearBuildList();
        for (SceneID id : ALL) {
            const std::string name = EnumName(id);
            // The name is captured by value because the builder runs later, when the loop's string
            // is gone.
            SceneManager::AddToBuildList(name, [name](engine::Scene&) {
                engine::GameObject::Create(name)->AddComponent<SceneMarker>();
            });
        }
        SceneManager::LoadScene("Gameplay", engine::LoadSceneMode::Single);
        master = SceneMaster::Instance();
    }

    // Names of the loaded scenes, in load order.
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        names.reserve(static_cast<size_t>(SceneManager::SceneCount()));
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i)->Name());
        return names;
    }
    // The marker of the first loaded scene with that name.
    static SceneMarker* MarkerOf(SceneID id) {
        for (int i = 0; i < SceneManager::SceneCount(); ++i) {
            engine::Scene* s = SceneManager::GetSceneAt(i);
            // Root(0) is the marked object, since the builder creates just that one.
            if (s->Name() == EnumName(id)) return s->Root(0)->GetComponent<SceneMarker>();
        }
        return nullptr;
    }

    SceneMaster* master = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SceneMasterTest, IdsMatchTheBuildListByPositionAndName) {
    for (SceneID id : ALL)
        EXPECT_EQ(SceneManager::BuildIndexOf(EnumName(id)), static_cast<int>(id)) << EnumName(id);
}

TEST_F(SceneMasterTest, OpenAddsTheScreenOnTopFromTheNextFrame) {
    master->OpenScene(SceneID::Home);
    EXPECT_EQ(Loaded(), Names{"Gameplay"});

    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Home"}));
}

TEST_F(SceneMasterTest, OpeningTwiceLoadsTwoCopiesAndCloseRemovesBoth) {
    master->OpenScene(SceneID::Result);
    master->OpenScene(SceneID::Result);
    Step();
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Result", "Result"}));

    master->CloseScene(SceneID::Result);
    Step();
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
}

TEST_F(SceneMasterTest, CloseThenPlayInTheSameFrameRunsWhileTheScreenIsStillLoaded) {
    master->OpenScene(SceneID::Home);
    Step();
    // The pointer is kept to show after the step that closing Home left the same Gameplay copy
    // running.
    SceneMarker* run = MarkerOf(SceneID::Gameplay);

    master->CloseScene(SceneID::Home);
    // What Play does next in this frame still sees the home screen.
    EXPECT_EQ(Loaded(), (Names{"Gameplay", "Home"}));
    EXPECT_NE(MarkerOf(SceneID::Home), nullptr);

    Step();
    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_EQ(MarkerOf(SceneID::Gameplay), run);
}

TEST_F(SceneMasterTest, ReloadAndCloseInTheSameFrameLeaveOnlyAFreshGameScene) {
    master->OpenScene(SceneID::Result);
    Step();
    // The serial is copied as a number because the reload destroys the marker that holds it.
    const int oldRun = MarkerOf(SceneID::Gameplay)->serial;

    master->ReloadScene(SceneID::Gameplay);
    master->CloseScene(SceneID::Result);
    Step();

    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_GT(MarkerOf(SceneID::Gameplay)->serial, oldRun);
    // The master outlives the reload of the scene that was loaded when it was first asked for.
    EXPECT_EQ(SceneMaster::Instance(), master);
}

TEST_F(SceneMasterTest, ScreensThatAreNotLoadedAreNeitherReloadedNorClosed) {
    const int run = MarkerOf(SceneID::Gameplay)->serial;

    master->ReloadScene(SceneID::Result);
    master->CloseScene(SceneID::Home);
    Step();

    EXPECT_EQ(Loaded(), Names{"Gameplay"});
    EXPECT_EQ(MarkerOf(SceneID::Gameplay)->serial, run);
    // The total still equals Gameplay's own serial, so no further scene was built, not even one
    // that was unloaded again.
    EXPECT_EQ(SceneMarker::built, run);
}

TEST_F(SceneMasterTest, SizeIsTenthsOfTheScreenWidth) {
    backend->SetScreenSize(720, 1280);

    // Three tenths of 720 is 216; the height of 1280 plays no part.
    EXPECT_FLOAT_EQ(master->Size(3), 216.0f);
    EXPECT_FLOAT_EQ(master->Size(0), 0.0f);
}

} // namespace
