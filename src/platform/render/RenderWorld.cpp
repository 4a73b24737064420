/*
 * Keeps the lists of live render components usable without per-frame allocation and advances them
 * once per frame. Before play, the loaded scenes are searched for each component type, hidden
 * objects included, and the lists and scratch arrays are sized from the counts. The frame step
 * then runs over copies of the animator and particle lists, animators first.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return Engine::Get().Module<RenderWorld>(); }

RenderWorld* RenderWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<RenderWorld>() : nullptr;
}

RenderSettings& RenderSettings::Get() { return RenderWorld::Get().settings; }

namespace {
// Every T of the loaded scenes, shown or not.
template <class T>
std::vector<T*> AllLoaded() {
    std::vector<T*> all;
    for (Scene* scene : SceneManager::SearchOrder())
        for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren(all, true);
    return all;
}

template <class T>
size_t ReserveAll(RenderWorld::List<T>& list) {
    const size_t count = AllLoaded<T>().size();
    list.Reserve(count);
    return count;
}
} // namespace

// The two scratch arrays get the same room as the lists they copy, so the first frame step need
// not grow them.
void RenderWorld::PrepareForPlay() {
    ReserveAll(cameras);
    ReserveAll(lights);
    ReserveAll(renderers);
    ReserveAll(texts);
    animatorScratch_.reserve(ReserveAll(animators));
    const std::vector<ParticleSystem*> systems = AllLoaded<ParticleSystem>();
    particleSystems.Reserve(systems.size());
    particleScratch_.reserve(systems.size());
    for (ParticleSystem* ps : systems) ps->EnsurePool();
}

void RenderWorld::OnFrameStep() {
    const float dt = Time::DeltaTime();
    // assign() keeps the scratch storage, so a steady frame allocates nothing.
    animatorScratch_.assign(animators.Items().begin(), animators.Items().end());
    // Far models take their poses together, on one frame of every few.
    const Camera* eye = Camera::Main();
    const Vec3 eyeAt = eye ? eye->GetTransform().Position() : Vec3::Zero();
    const bool slowPoseFrame = Time::FrameCount() % Animator::SLOW_POSE_FRAMES == 0;
    // With no main camera the last argument is true for every animator. Otherwise it is false only
    // for a far model between slow-pose frames, and that model still receives dt.
    for (Animator* a : animatorScratch_)
        if (a->IsActiveAndEnabled()) a->Evaluate(dt, !eye || slowPoseFrame || !a->PosesSlowlyFrom(eyeAt));
    // Copied after the animators ran, so a system that joined the list during a pose moves in this
    // same frame.
    particleScratch_.assign(particleSystems.Items().begin(), particleSystems.Items().end());
    for (ParticleSystem* ps : particleScratch_)
        if (ps->IsActiveAndEnabled()) ps->Simulate(dt);
}

} // namespace engine
