#include "art/core/ArtEffects.h"

#include "art/core/ArtPalette.h"
#include "art/core/ArtPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Rgba;

namespace {

// The game camera looks down at the snake at this pitch (the game scene's follow point);
// labels tilt the same way to face it.
constexpr float CAMERA_PITCH = 28.0f;
// Particle systems send their particles along forward; this pitch turns forward straight up.
constexpr float POINT_UP = -90.0f;

ParticleSystem* Emitter(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
}

void Burst(ParticleSystem& p, int count, float speedMin, float speedMax, float sizeMin, float sizeMax,
           float life) {
    p.burstCount = count;
    p.maxParticles = count;
    p.startSpeedMin = speedMin;
    p.startSpeedMax = speedMax;
    p.startSizeMin = sizeMin;
    p.startSizeMax = sizeMax;
    p.startLifetimeMin = life * 0.7f;
    p.startLifetimeMax = life;
}

engine::TextMesh* Label(const char* name, GameObject* parent, const char* text, Rgba color, engine::Vec3 at) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    auto* label = object->AddComponent<engine::TextMesh>();
    label->text = text;
    label->color = color;
    label->characterSize = 0.65f;
    return label;
}

} // namespace

GameObject* ArtEffects::BuildExplosion(GameObject* parent) {
    ParticleSystem* outer = Emitter("ExplodeFX", parent);
    Burst(*outer, 24, 3.0f, 6.0f, 0.18f, 0.32f, 0.8f);
    outer->endSizeFactor = 0.2f;
    outer->gravityModifier = 0.6f;
    outer->drag = 1.5f;
    GameObject* burst = outer->GetGameObject();

    ParticleSystem* sparks = Emitter("Sparks", burst);
    Burst(*sparks, 14, 1.5f, 3.0f, 0.08f, 0.14f, 0.5f);
    sparks->endSizeFactor = 0.0f;
    sparks->shapeRadius = 0.2f;

    ParticleSystem* stars = Emitter("Stars", burst);
    Burst(*stars, 10, 2.0f, 4.0f, 0.1f, 0.16f, 0.6f);
    stars->palette = {ArtPalette::WHITE, {1.0f, 0.95f, 0.6f}};
    stars->endSizeFactor = 0.0f;
    stars->randomSeed = 1;
    burst->SetActive(false);
    return burst;
}

GameObject* ArtEffects::BuildPopUp(const char* name, const char* text, Rgba color, GameObject* parent) {
    GameObject* pop = GameObject::Create(name, parent);
    auto* popUp = pop->AddComponent<ArtPopUp>();
    const engine::Quat facing = engine::Quat::Euler(CAMERA_PITCH, 0.0f, 0.0f);
    // Labels draw in the order they were shown, without depth between them: the shadow comes
    // first so the label draws over it. It sits a little down and to the right, and just
    // behind the label as the camera sees it (a label's front faces -z).
    engine::TextMesh* shadow =
        Label("Shadow", pop, text, {0.1f, 0.05f, 0.15f, 0.55f}, facing * engine::Vec3{0.05f, -0.05f, 0.03f});
    engine::TextMesh* label = Label("Label", pop, text, color, engine::Vec3::Zero());
    shadow->GetTransform().SetLocalRotation(facing);
    label->GetTransform().SetLocalRotation(facing);
    popUp->shadow = shadow;
    popUp->label = label;
    pop->SetActive(false);
    return pop;
}

GameObject* ArtEffects::BuildSparkle(const char* name, Rgba color, GameObject* parent) {
    ParticleSystem* sparkle = Emitter(name, parent);
    Burst(*sparkle, 24, 1.5f, 3.5f, 0.14f, 0.3f, 0.8f);
    sparkle->palette = {color, ArtPalette::Lighter(color, 0.5f), ArtPalette::WHITE};
    sparkle->endSizeFactor = 0.0f;
    sparkle->gravityModifier = -0.15f; // drifts up
    sparkle->drag = 2.0f;
    sparkle->shapeRadius = 0.3f;
    GameObject* object = sparkle->GetGameObject();
    object->SetActive(false);
    return object;
}

GameObject* ArtEffects::BuildConfetti(GameObject* parent, float radius) {
    ParticleSystem* confetti = Emitter("Confetti", parent);
    confetti->GetTransform().SetLocalRotation(engine::Quat::Euler(POINT_UP, 0.0f, 0.0f));
    confetti->palette = {{1.0f, 0.3f, 0.45f}, {1.0f, 0.8f, 0.2f},   {0.3f, 0.75f, 1.0f},
                         {0.45f, 0.9f, 0.4f}, {0.75f, 0.45f, 1.0f}, ArtPalette::WHITE};
    confetti->looping = true;
    confetti->duration = 1.0f;
    confetti->burstCount = 90;
    confetti->rateOverTime = 45.0f;
    confetti->maxParticles = 260;
    confetti->shapeRadius = radius * 0.35f;
    confetti->shapeAngle = 28.0f;
    confetti->startSpeedMin = 6.0f;
    confetti->startSpeedMax = 9.5f;
    confetti->startSizeMin = 0.12f;
    confetti->startSizeMax = 0.2f;
    confetti->startLifetimeMin = 2.2f;
    confetti->startLifetimeMax = 3.0f;
    confetti->gravityModifier = 0.45f;
    confetti->drag = 0.9f;
    confetti->fadeOut = true;
    return confetti->GetGameObject();
}
