/*
 * Checks the life of a Singleton type: creation on first request, lookup of a copy already in a
 * scene, and shutdown. A created instance lives in the persistent scene, while a found one stays
 * where it is and goes with its scene. Once the handed-out instance is destroyed or the engine
 * quits, the type is shut down and Instance() gives null with a warning. That state belongs to the
 * type, not to an object, so ResetForTests is needed to use the type again.
 */
#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using engine::LogLevel;
using engine::SceneManager;

// A manager type of this test alone.
class ProbeManager : public Singleton<ProbeManager> {
public:
    // Counting the calls lets the tests tell one creation from a missed or repeated one.
    void Awake() override { ++awakeCalls; }
    int awakeCalls = 0;
};

// A manager whose creation step asks for its own instance (the lock is re-entrant).
class SelfAskingManager : public Singleton<SelfAskingManager> {
public:
    // This runs inside the outer Instance() call, before that call has returned, so the inner call
    // must neither block nor create a second object.
    void Awake() override { seenDuringAwake = Instance(); }
    SelfAskingManager* seenDuringAwake = nullptr;
};

namespace {

const char* PROBE_WARNING = "[Singleton] Instance 'ProbeManager' already destroyed. Returning null.";

class SingletonTest : public testing_support::EngineFixture {
protected:
    // Registers a scene at build position 0 holding one ProbeManager.
    void AddManagerScene() {
        SceneManager::AddToBuildList("WithProbe", [](engine::Scene&) {
            engine::GameObject::Create("Placed")->AddComponent<ProbeManager>();
        });
    }
};

TEST_F(SingletonTest, FirstCallCreatesNamedObjectThatSurvivesSceneLoads) {
    ProbeManager* probe = ProbeManager::Instance();

    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetGameObject()->Name(), "ProbeManager (Singleton)");
    EXPECT_EQ(probe->GetGameObject()->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(probe->awakeCalls, 1);
    EXPECT_EQ(ProbeManager::Instance(), probe);

    SceneManager::AddToBuildList("Next", nullptr);
    // The single-mode load replaces the loaded scene during the next step; the instance survives
    // because it sits in the persistent scene.
    SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
    Step();
    EXPECT_EQ(SceneManager::GetSceneAt(0)->Name(), "Next");
    EXPECT_EQ(ProbeManager::Instance(), probe);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
}

TEST_F(SingletonTest, AnActiveInstanceInTheSceneIsFoundAndNotMovedOut) {
    engine::GameObject* hidden = Make("Hidden");
    hidden->AddComponent<ProbeManager>();
    // Only the active copy counts for the lookup, so the hidden one must be passed over even
    // though it was made first.
    hidden->SetActive(false);
    ProbeManager* placed = Make("Placed")->AddComponent<ProbeManager>();

    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(placed->GetGameObject()->GetScene(), scene);
    // No root in the persistent scene shows that nothing was created there and that the found
    // object was not moved.
    EXPECT_EQ(SceneManager::PersistentScene()->RootCount(), 0u);
}

TEST_F(SingletonTest, OnlyInactiveCopiesInTheSceneMeansANewInstance) {
    engine::GameObject* hidden = Make("Hidden");
    ProbeManager* inactive = hidden->AddComponent<ProbeManager>();
    hidden->SetActive(false);

    ProbeManager* probe = ProbeManager::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, inactive);
    EXPECT_EQ(probe->GetGameObject()->Name(), "ProbeManager (Singleton)");
}

TEST_F(SingletonTest, DestroyedInstanceYieldsNullWithTheWarningEveryTime) {
    ProbeManager* probe = ProbeManager::Instance();
    // Destruction is carried out by the step, so the shutdown is checked after it.
    engine::Destroy(probe->GetGameObject());
    Step();
    // Another object of the type does not bring the type back.
    Make("Another")->AddComponent<ProbeManager>();

    EXPECT_TRUE(ProbeManager::ShuttingDown());
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    // Two requests after the shutdown give two warnings: the message is logged per call, not once
    // per type.
    EXPECT_EQ(log->Count(LogLevel::Warning, PROBE_WARNING), 2u);
}

TEST_F(SingletonTest, FoundInstanceShutsTheTypeDownWhenItsSceneUnloads) {
    AddManagerScene();
    // Additive loading keeps the fixture's own scene, so later only the manager's scene is
    // unloaded.
    SceneManager::LoadScene("WithProbe", engine::LoadSceneMode::Additive);
    ProbeManager* placed = ProbeManager::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetGameObject()->Name(), "Placed");

    SceneManager::UnloadSceneAsync(0);
    Step();

    // Having been handed out is enough: the type shuts down although Instance() did not create
    // this object.
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning, PROBE_WARNING), 1u);
}

TEST_F(SingletonTest, ACopyThatWasNeverHandedOutGoesWithoutShuttingDown) {
    ProbeManager* probe = ProbeManager::Instance();
    engine::GameObject* stray = Make("Stray");
    // This copy is added directly and Instance() does not return it, so its end must leave the
    // type and the real instance alone.
    stray->AddComponent<ProbeManager>();
    engine::Destroy(stray);
    Step();

    EXPECT_FALSE(ProbeManager::ShuttingDown());
    EXPECT_EQ(ProbeManager::Instance(), probe);
}

TEST_F(SingletonTest, QuittingShutsTheTypeDown) {
    ProbeManager::Instance();
    engine->Quit();

    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning, PROBE_WARNING), 1u);
}

TEST_F(SingletonTest, CreationStepAskingForItsOwnInstanceGetsTheSameOne) {
    SelfAskingManager* manager = SelfAskingManager::Instance();

    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->seenDuringAwake, manager);
    // One root means the nested request did not create a second object.
    EXPECT_EQ(SceneManager::PersistentScene()->RootCount(), 1u);
}

TEST_F(SingletonTest, AskedForFromASceneBuilderTheInstanceStillGetsItsCreationCalls) {
    ProbeManager* fromBuilder = nullptr;
    // The builder writes through a reference to the local, which therefore has to outlive the
    // load.
    SceneManager::AddToBuildList("Asks",
                                 [&fromBuilder](engine::Scene&) { fromBuilder = ProbeManager::Instance(); });
    SceneManager::LoadScene("Asks", engine::LoadSceneMode::Single);
    Step();

    ASSERT_NE(fromBuilder, nullptr);
    // Being asked for in the middle of a scene build must neither lose the Awake call nor place
    // the object in the scene being built.
    EXPECT_EQ(fromBuilder->awakeCalls, 1);
    EXPECT_EQ(fromBuilder->GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SingletonTest, ResetForTestsForgetsTheShutdown) {
    ProbeManager::Instance();
    engine->Quit();
    // The reset clears the flag that quitting set; without it the last request would give null.
    ProbeManager::ResetForTests();

    EXPECT_FALSE(ProbeManager::ShuttingDown());
    EXPECT_NE(ProbeManager::Instance(), nullptr);
}

} // namespace
