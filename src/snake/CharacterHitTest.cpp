// The hit test: once per frame, after the chain has been placed, the colliders of the element
// layer that overlap a small upright capsule on the head are looked up, and the first one's
// element reacts. Followers never collide; they only follow the trail.

#include "platform/core/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Physics.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rules/GameConstanst.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "track/Element.h"
#include "track/RunControl.h"

void Character::HitTest() {
    const engine::GameObject* h = head.Get();
    if (!h) return;
    const engine::Transform& t = h->GetTransform();
    origin0 = t.TransformPoint({0, radius, 0});
    origin1 = t.TransformPoint({0, CAPSULE_TOP, 0});
    forward = t.TransformDirection(engine::Vec3::Forward());
    engine::Physics::OverlapCapsule(origin0, origin1, radius, layerMask, hitElement);

    // The camera holds still for about one body spacing of travel after a throw-back.
    const RunControl* run = RunControl::Current();
    const float speed = run ? run->Speed : 0.0f;
    const double window = double(bodyDistance * speed * engine::Time::SmoothDeltaTime());
    hitObstacle = engine::Time::RealtimeSinceStartup() - hitObstacleTime < window;

    if (hitElement.empty()) return;
    // One element per frame: a second one touched now is handled next frame, if still touched.
    hit = hitElement.front();
    // The results are not kept across frames: a collider may be gone by the next one.
    hitElement.clear();
    engine::GameObject* touched = hit->GetGameObject();
    if (touched->Layer() != GameConstanst::Element) return;
    Element* element = touched->GetComponentInParent<Element>();
    if (!element) {
        engine::Log::Error("Not is element");
        return;
    }
    const Baby* taker = bodyParts.empty() ? body.Get() : bodyParts.front().Get();
    element->OnHit(taker ? taker->GetGameObject() : nullptr);
}
