/*
 * Hides a balloon once the main camera comes within a set distance and shows a burst instead,
 * checking on each update until that single pop.
 */
#include "art/BalloonPop.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void BalloonPop::Update() {
    engine::GameObject* shown = balloon.Get();
    if (popped || !shown || !shown->ActiveInHierarchy()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 gap = shown->GetTransform().Position() - camera->GetTransform().Position();
    // Comparing squares avoids a root: at 5.5 m the limit is 30.25.
    if (gap.SqrLength() >= distance * distance) return;
    popped = true;
    shown->SetActive(false);
    if (engine::GameObject* fx = burst.Get()) fx->SetActive(true);
}

void BalloonPop::Fields(engine::FieldVisitor& v) {
    v("distance", distance);
    v("balloon", balloon);
    v("burst", burst);
}
