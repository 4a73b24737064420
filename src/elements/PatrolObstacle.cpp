/*
 * Moves one part to and fro with an endless two-leg tween sequence built in Init, and takes a baby
 * from the snake on contact.
 */
#include "elements/PatrolObstacle.h"

#include <algorithm>
#include <utility>

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "snake/Character.h"

namespace {
// How far a random patrol's pause may move either way, seconds.
constexpr float RANDOM_DELAY = 0.5f;
} // namespace

void PatrolObstacle::Init() {
    engine::Vec3 from = start;
    engine::Vec3 to = end;
    if (random) {
        // With a delay of 0.2, a draw of -0.4 gives -0.2, which the clamp turns into 0; the result
        // stays in the field and serves both legs.
        delay = std::max(delay + engine::Random::Range(-RANDOM_DELAY, RANDOM_DELAY), 0.0f);
        std::swap(from, to);
    }
    engine::GameObject* part = move.Get();
    // Killed before the check for a missing part, so no earlier patrol runs on beside a new one.
    mySequence.Kill();
    mySequence = {};
    if (!part) return;
    part->GetTransform().SetLocalPosition(from);
    mySequence = engine::Tween::Sequence();
    // A tween's own delay is the pause before its leg.
    mySequence.Append(engine::Tween::LocalMove(part, to, time).SetEase(ease).SetDelay(delay));
    mySequence.Append(engine::Tween::LocalMove(part, from, time).SetEase(ease).SetDelay(delay));
    // Restarting shows no jump, because the second leg ends at `from`, where the first begins.
    // With the default values one loop lasts 2 * (0.5 + 1) = 3 s.
    mySequence.SetLoops(-1, engine::LoopType::Restart);
    mySequence.SetEase(ease);
}

void PatrolObstacle::OnHit(engine::GameObject* /*collider*/) {
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
}

void PatrolObstacle::ManualValidate() {
    if (engine::GameObject* part = move.Get()) part->GetTransform().SetLocalPosition(start);
}

void PatrolObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("start", start);
    v("end", end);
    v("time", time);
    v("delay", delay);
    v("ease", ease);
    v("move", move);
    v("random", random);
}
