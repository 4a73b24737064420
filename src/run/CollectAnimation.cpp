/*
 * Plays a burst of pooled icons: Awake copies the hidden template once, and Collect hands each
 * copy to Launch, which queues its burst and its delayed flight together. The landing callback
 * reports the icon's share and hides it, ready for the next Collect.
 */
#include "run/CollectAnimation.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"

using engine::Vec3;

void CollectAnimation::Awake() {
    engine::GameObject* self = GetGameObject();
    engine::GameObject* icon = self->Child(0);
    if (!icon) return;
    icon->SetActive(false);
    icons.clear();
    // A negative amount would turn into a huge size_t, so it reserves nothing; the loop below then
    // makes no copies either.
    icons.reserve(size_t(amount > 0 ? amount : 0));
    for (int32_t i = 0; i < amount; ++i) {
        engine::GameObject* copy = engine::Instantiate(*icon, self);
        copy->SetActive(false);
        icons.emplace_back(copy);
    }
}

void CollectAnimation::Collect(std::function<void()> onComplete, const std::function<void(float)>& onStep) {
    const engine::GameObject* goal = target.Get();
    const Vec3 destination = goal ? goal->GetTransform().Position() : GetTransform().Position();
    // Measured from the centre, not from where an icon's burst ends, so every flight takes equally
    // long and the icons land in index order, STAGGER apart.
    const float moveTime = engine::Distance(GetTransform().Position(), destination) / MOVE_SPEED;
    const size_t n = icons.size();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* icon = icons[i].Get();
        if (!icon) continue;
        const float share = float(i) / float(n);
        const engine::Ref<engine::GameObject> landedIcon = icon;
        // The callback runs long after Collect has returned, so it holds its own copy of onStep
        // and a Ref that is checked again on landing.
        Launch(*icon, destination, moveTime, EXPLODE_TIME + float(i) * STAGGER, [onStep, share, landedIcon] {
            if (onStep) onStep(share);
            if (engine::GameObject* o = landedIcon.Get()) o->SetActive(false);
        });
    }
    if (!onComplete) return;
    // One STAGGER after the last landing at normal time scale: 10 icons flying 20 units land last
    // at 2 + 0.6 + 0.45 = 3.05 s, and this fires at 3.1 s. With no icons it still fires.
    engine::Tween::DelayedCall(moveTime + EXPLODE_TIME + float(n) * STAGGER, std::move(onComplete), true)
        .SetTarget(GetGameObject());
}

void CollectAnimation::Launch(engine::GameObject& icon, Vec3 destination, float moveTime, float flightDelay,
                              std::function<void()> landed) {
    // A second Collect starts the icon again from the centre, not from mid-flight.
    engine::Tweens::Kill(&icon);
    icon.SetActive(true);
    icon.GetTransform().SetLocalPosition(Vec3::Zero());
    engine::Tween::LocalMove(&icon, engine::Random::InsideUnitSphere() * radius, EXPLODE_TIME);
    // The delay is at least EXPLODE_TIME, so the burst has ended before this second move takes
    // over the position.
    engine::Tween::Move(&icon, destination, moveTime).SetDelay(flightDelay).OnComplete(std::move(landed));
}

void CollectAnimation::Fields(engine::FieldVisitor& v) {
    v("target", target);
    v("amount", amount);
    v("radius", radius);
}
