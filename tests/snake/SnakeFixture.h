#pragma once
// Small scenes for the snake tests: a placeholder baby model, a snake (root, head, leader baby
// with its ball, count label, pooled effect templates, a camera), a probe element, and a run
// (a Gameplay whose designer level is one straight road) for what needs the run controller.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CoolPool.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "run/Gameplay.h"
#include "skins/SkinModel.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/RunHarness.h"
#include "track/AirLine.h"
#include "track/Element.h"
#include "track/GroupPath.h"
#include "track/Level.h"

namespace snake_test {

using engine::GameObject;
using engine::Vec3;

// An element that counts its hits and remembers who took them; it switches its colliders off
// after `hitsBeforeOff` hits (0: never).
class ProbeElement : public engine::ComponentT<ProbeElement, Element> {
public:
    void Init() override {}
    void OnHit(GameObject* collider) override {
        takers.push_back(collider);
        if (hitsBeforeOff > 0 && int(takers.size()) >= hitsBeforeOff)
            for (auto* c : GetGameObject()->GetComponentsInChildren<engine::BoxCollider>())
                c->SetEnabled(false);
    }

    std::vector<GameObject*> takers{};
    int hitsBeforeOff = 0;
};

class SnakeFixture : public testing_support::EngineFixture {
protected:
    // A one-vertex mesh with one blend shape: enough to carry a weight.
    static std::shared_ptr<engine::Mesh> WeightMesh() {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices({Vec3::Zero()});
        mesh->AddBlendShape("Round", {Vec3(1, 0, 0)});
        return mesh;
    }

    // A placeholder model: animators, neck, the three weight meshes and two dumbbells.
    SkinModel* MakeModel(GameObject* parent, const char* name = "Model") {
        GameObject* go = Make(name, parent);
        auto* model = go->AddComponent<SkinModel>();
        model->animator = go->AddComponent<engine::Animator>();
        model->wingsAnimator = Make("Wings", go)->AddComponent<engine::Animator>();
        model->neck = Make("Neck", go);
        model->mainColor = {0.9f, 0.3f, 0.5f, 1};
        const auto mesh = WeightMesh();
        for (auto* field : {&model->body, &model->dress, &model->hair}) {
            auto* renderer = Make("Mesh", go)->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->sharedMesh = mesh;
            *field = renderer;
        }
        for (const char* d : {"DumbbellL", "DumbbellR"}) model->dumbbells.emplace_back(Make(d, go));
        return model;
    }

    // A baby with a placeholder model and a hidden ball, bound like a follower.
    Baby* MakeBaby(GameObject* parent = nullptr) {
        GameObject* go = Make("Baby", parent);
        auto* baby = go->AddComponent<Baby>();
        MakeModel(go);
        GameObject* ball = Make("Ball", go);
        ball->SetActive(false);
        baby->ball = ball;
        return baby;
    }

    // A hidden effect template with particles on it and on its first child.
    GameObject* MakeEffect(const char* name) {
        GameObject* go = Make(name);
        go->AddComponent<engine::ParticleSystem>();
        Make("Sparks", go)->AddComponent<engine::ParticleSystem>();
        go->SetActive(false);
        return go;
    }

    // The snake under a "World" object: root, head, leader, label, effects, camera. The root
    // starts at `at`. Init is left to the test (or to the run).
    Character* BuildSnake(Vec3 at = Vec3::Zero()) {
        world = Make("World");
        GameObject* root = Make("Snake", world);
        root->GetTransform().SetPosition(at);
        snake = root->AddComponent<Character>();
        snake->head = Make("Head", root);
        leader = MakeBaby(snake->head.Get());
        leader->GetGameObject()->SetName("Leader");
        snake->body = leader;
        snake->flowCamera = Make("Flow", root);
        snake->amountText = Make("Label", Make("Count", root))->AddComponent<engine::TextMesh>();
        snake->bodyDistance = 1;
        snake->explodeFX = MakeEffect("Explode");
        snake->increaseAnimation = MakeEffect("Plus");
        snake->decreaseAnimation = MakeEffect("Minus");
        camera = Make("Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
        snake->mainCamera = camera;
        return snake;
    }

    // The run: a straight road of `length` metres along +z and a Gameplay that copies it as
    // its level, with the snake starting `snakeLength` long where the run places it (6 m in).
    // With `flightAfter` the road is followed by a 20 m flight and another road. After this
    // the run is in its Init state; Play() starts it.
    Gameplay* BuildRun(int snakeLength, float length = 100, bool flightAfter = false) {
        BuildSnake(Vec3(0, 0, 6));
        levelTemplate = engine::GameObject::CreateTemplate("Level");
        auto* level = levelTemplate->AddComponent<Level>();
        level->SetSnakeLength(snakeLength);
        AddRoad(length);
        if (flightAfter) {
            auto* air = engine::GameObject::Create("Air", levelTemplate.get())->AddComponent<AirLine>();
            air->length = 20;
            AddRoad(100);
            level->ValidateLevelPart();
        }
        run = &testing_support::SetUpRunOver(*engine, *snake, *level, camera);
        return run;
    }
    void AddRoad(float length) {
        auto* road =
            engine::GameObject::Create("Road", levelTemplate.get())->AddComponent<RoadCreator::GroupPath>();
        road->points = {Vec3(0, 0, 0), Vec3(0, 0, length)};
    }

    // An element with a unit box collider at a world position, on the element layer.
    ProbeElement* MakeProbe(Vec3 at, int layer = 10) {
        GameObject* go = Make("Probe");
        go->GetTransform().SetPosition(at);
        auto* probe = go->AddComponent<ProbeElement>();
        GameObject* shape = Make("Shape", go);
        shape->SetLayer(layer);
        shape->AddComponent<engine::BoxCollider>();
        return probe;
    }

    // Positions of the followers, front to back.
    std::vector<Vec3> FollowerPositions() const {
        std::vector<Vec3> out;
        for (const auto& b : snake->Babies()) out.push_back(b->GetTransform().Position());
        return out;
    }
    Vec3 HeadPosition() const { return snake->Head()->GetTransform().Position(); }
    Vec3 HeadLocal() const { return snake->Head()->GetTransform().LocalPosition(); }
    GameObject* LabelHolder() const { return snake->amountText->GetGameObject()->Parent(); }
    bool LabelShown() const { return LabelHolder()->ActiveSelf(); }
    const std::string& LabelText() const { return snake->amountText->text; }
    // Plays of the sound effect `key` at `volume` heard so far.
    int SoundCount(const std::string& key, float volume) const {
        int n = 0;
        for (const auto& p : backend->audio.Plays())
            if (p.clip.ends_with(key) && std::abs(p.volume - volume) < 1e-6f) ++n;
        return n;
    }
    int LightHaptics() const { return backend->haptics.Count(engine::HapticKind::Light); }
    // Pooled copies of a tag that are in use (shown).
    static int PooledInUse(const char* tag) {
        int n = 0;
        for (const auto& copy : *CoolPool::Instance()->Find(tag))
            if (copy && copy->ActiveInHierarchy()) ++n;
        return n;
    }

    GameObject* world = nullptr;
    Character* snake = nullptr;
    Baby* leader = nullptr;
    engine::Camera* camera = nullptr;
    Gameplay* run = nullptr;
    std::unique_ptr<GameObject> levelTemplate{};
};

} // namespace snake_test
