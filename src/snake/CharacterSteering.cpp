// Steering and jumping: both write the head anchor's local position under the snake's root,
// x the sideways offset from the road's centre line and y the jump height.

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "profile/SoundManager.h"
#include "snake/Character.h"

namespace {
// How fast the head closes the gap to the swipe target, per second of smoothed frame time.
constexpr float SWIPE_FOLLOW = 45.0f;
constexpr int PRIMARY_POINTER = 0;
constexpr const char* JUMP_SOUND = "DM-CGS-47";
constexpr float JUMP_VOLUME = 0.6f;
} // namespace

void Character::DoSwpie() {
    engine::GameObject* h = head.Get();
    if (!h) return;
    engine::Transform& t = h->GetTransform();
    SteerByPointer(t);

    // Development aid: arrow keys steer at swipeSpeed, without the road's limits.
    const float dt = engine::Time::DeltaTime();
    if (engine::Input::GetKey(engine::Key::Left)) laneTime -= dt * swipeSpeed;
    if (engine::Input::GetKey(engine::Key::Right)) laneTime += dt * swipeSpeed;

    // The height computed last frame goes on the head now, so a jump started by an element
    // during this frame's hit test lifts the head from the next frame on.
    t.SetLocalPosition({laneTime, headY, t.LocalPosition().z});

    jumpTime += dt;
    if (jumpTime > jumpTotalTime) {
        jumpTime = jumpTotalTime;
        jumping = false;
    }
    if (engine::Input::GetKeyDown(engine::Key::Space)) Jump();
    // Air time is 2 × startVelocity / gravity, so the arc ends exactly at 0 and stays there.
    headY = startVelocity * jumpTime - 0.5f * gravity * jumpTime * jumpTime;
}

void Character::SteerByPointer(const engine::Transform& headTransform) {
    if (!engine::Input::GetMouseButton(PRIMARY_POINTER)) {
        flag = false;
        isTouchDown = false;
        return;
    }
    flag = canSwipe;
    if (!canSwipe) {
        // A new origin is taken once swiping is allowed again, so the head does not leap to
        // wherever the finger went meanwhile.
        isTouchDown = false;
        return;
    }
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const engine::Vec3 pointer = engine::Input::MousePosition();
    const engine::Vec3 w = camera->ScreenToWorldPoint({pointer.x, pointer.y, Character::SWIPE_DEPTH});
    // World x, not camera-relative: the feel depends on the camera facing down the road.
    const float a = w.x * Character::SWIPE_SCALE;
    float origin = playerPositionOrigin.x;
    if (!isTouchDown) {
        isTouchDown = true;
        touchPositionOrigin = {a, w.y, w.z};
        playerPositionOrigin = headTransform.LocalPosition();
        origin = playerPositionOrigin.x;
    }
    num = engine::Clamp(origin + (a - touchPositionOrigin.x), -roadWith, roadWith);
    laneTime =
        engine::Lerp(headTransform.LocalPosition().x, num, engine::Time::SmoothDeltaTime() * SWIPE_FOLLOW);
}

void Character::Jump() {
    if (jumping) return;
    jumping = true;
    jumpTime = 0;
    jumpTotalTime = startVelocity / gravity * 2;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySFX(JUMP_SOUND, JUMP_VOLUME);
}

void Character::Jump(float velocity, float _gravity) {
    // A jump in progress keeps its own arc; the values stay for later jumps.
    if (jumping) return;
    startVelocity = velocity;
    gravity = _gravity;
    Jump();
}
