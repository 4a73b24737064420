#include "platform/render/RenderWorld.h"

#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return Engine::Get().Module<RenderWorld>(); }

RenderWorld* RenderWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<RenderWorld>() : nullptr;
}

RenderSettings& RenderSettings::Get() { return RenderWorld::Get().settings; }

void RenderWorld::OnFrameStep() {
    const float dt = Time::DeltaTime();
    // assign() keeps the scratch storage, so a steady frame allocates nothing.
    animatorScratch_.assign(animators.Items().begin(), animators.Items().end());
    for (Animator* a : animatorScratch_)
        if (a->IsActiveAndEnabled()) a->Evaluate(dt);
    particleScratch_.assign(particleSystems.Items().begin(), particleSystems.Items().end());
    for (ParticleSystem* ps : particleScratch_)
        if (ps->IsActiveAndEnabled()) ps->Simulate(dt);
}

} // namespace engine
