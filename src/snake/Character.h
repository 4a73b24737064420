#pragma once
// The player's snake: a head anchor that rides along the road, a leader baby carried by the
// head, and a chain of follower babies that trail behind along the exact path the head took.
// The level places the root on the road every frame; steering moves the head sideways and
// jumps lift it; followers are placed from the trail of head positions.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Rgba.h"
#include "platform/core/Routine.h"
#include "platform/core/TweenHandle.h"
#include "platform/core/Vec3.h"
#include "rules/GameConstanst.h"
#include "snake/BabyTrigger.h"
#include "track/TrackSnake.h"

class Baby;
class Level;
class LevelPart;
namespace engine {
class Camera;
class Collider;
class TextMesh;
class Transform;
} // namespace engine

class Character : public engine::ComponentT<Character, TrackSnake> {
public:
    static constexpr const char* EXPLODE_BABY_TAG = "EXPLODE_BABY";
    static constexpr const char* INCREASE_ANIMATION_TAG = "INCREASE_ANIMATION_TAG";
    static constexpr const char* DECREASE_ANIMATION_TAG = "DECREASE_ANIMATION_TAG";
    // Copies of each pop-up and effect made when the chain is set up (Init). PrepareForPlay
    // adds what the level can show at once, so that none is made during play; a pool still
    // grows when all are busy.
    static constexpr int POOLED_COPIES = 12;
    // Margin kept between the head's centre line and the road edge.
    static constexpr float RADIUS = 0.2f;
    // Steering: the finger is measured on the plane SWIPE_DEPTH metres in front of the camera,
    // and its world x movement is scaled by SWIPE_SCALE, so that a short swipe crosses the road.
    static constexpr float SWIPE_DEPTH = 5.5f;
    static constexpr float SWIPE_SCALE = 2.2f;
    // The hit capsule runs from `radius` to CAPSULE_TOP above the head's origin.
    static constexpr float CAPSULE_TOP = 0.7f;

    // --- the chain ---
    // Sets the chain up with StartLength followers (once per run).
    void Init(int StartLength);
    // The per-frame step of the Play state: Move, the hit test, the keyboard aids.
    void DoFrame();
    // Places the trail, the followers and the count label for this frame.
    void Move();
    // Adds one follower at the back; with bounce, the bounce wave and the gain pop-up.
    void Increase(bool bounce);
    // Makes at the run's set-up what its play would otherwise make: `pickups` followers,
    // inactive, for the babies the run can pick up (a pick-up shows one of them instead of
    // copying the leader), an explosion and a loss pop-up for every baby the longest chain
    // can lose and a gain pop-up for every pick-up, and room for the longest chain, its
    // trail, the hits of a frame and the objects the play moves under the snake's. Call it
    // after Init.
    void PrepareForPlay(int pickups);
    // Takes one follower away after a collision and throws the snake back; loses the run when
    // there is none. Returns the removed follower's object, or nullptr.
    engine::GameObject* Decrease(bool autoResetSpeed);
    // Takes the last follower away without throwing back; loses the run when there is none.
    engine::GameObject* DecreaseLast();
    // Releases the first follower into FreeBabies (the finish balloons).
    void FreeFirst();
    // Ends the post-hit window at once.
    void ForceFlow();
    // The bounce wave: each follower pulses in turn, front to back.
    engine::Routine CRScaleAllBodies();
    // Pop-up, sound and haptic of a gain / a loss.
    void IncreaseAnimation();
    void DecreaseAnimation();
    // How many loss pop-ups this snake has shown (one per baby taken, and one for the hit
    // that loses the run): what the run's hit feedback watches.
    int Losses() const { return losses; }
    // Shows the count over the snake (hidden for 1 or less).
    void UpdateAmountText(int amount);
    // Sends a trigger to the leader and every follower.
    void SwitchAnimation(BabyTrigger trigger);
    // Sets the root's world position.
    void MoveTo(engine::Vec3 target) override;

    // --- steering and jumping ---
    // Per-frame steering and jump step.
    void DoSwpie();
    // Starts a jump with the current start velocity and gravity (nothing while jumping).
    void Jump();
    // Starts a jump with these values, kept for later jumps (nothing while jumping).
    void Jump(float velocity, float _gravity) override;

    // --- power modes (followers front to back, then the leader) ---
    // Adds amount to the chain's weight (kept within 0..1) and shows it on every baby.
    void ChangeWeight(float amount);
    // Sends "open" / "close" to every baby's wings.
    void OpenWings() override;
    void CloseWings() override;
    // Every baby carries dumbbells / puts them down.
    void StartDumbbell();
    void EndDumbbell();
    // Every baby rides a ball until 6 s of real time after the last call; lighter at both ends.
    void StartBallRoller();
    void EndBallRoller();

    // --- properties ---
    engine::GameObject* Head() const override { return head.Get(); }
    Baby* LeaderBaby() const;
    engine::GameObject* FlowCamera() const { return flowCamera.Get(); }
    // Followers, front (right behind the head) to back.
    const std::vector<engine::Ref<Baby>>& Babies() const { return bodyParts; }
    size_t FollowerCount() const override { return bodyParts.size(); }
    // Followers released at the finish, in the order they left.
    const std::vector<engine::Ref<Baby>>& FreeBabies() const { return freeBabies; }
    bool SnakeEnable() const { return snakeEnable; }
    void SetSnakeEnable(bool v) { snakeEnable = v; }
    bool HitObstacle() const { return hitObstacle; }
    void SetHitObstacle(bool v) { hitObstacle = v; }
    bool CanSwipe() const { return canSwipe; }
    void SetCanSwipe(bool v) { canSwipe = v; }
    // Trail points: the leader plus the followers.
    int Length() const { return int(positions.size()); }
    bool Alive() const { return !bodyParts.empty(); }
    float Weight() const { return _weight; }
    const std::vector<engine::Vec3>& Positions() const { return positions; }
    // A jump is in progress.
    bool Jumping() const { return jumping; }

    void Fields(engine::FieldVisitor& v) override;

    // --- designer-set ---
    engine::Ref<engine::GameObject> head;       // head anchor, child of the root
    engine::Ref<Baby> body;                     // the leader; template of every follower
    engine::Ref<engine::GameObject> flowCamera; // the point the chasing camera follows
    engine::Ref<engine::TextMesh> amountText;   // the count label; its parent shows/hides with it
    float bodyDistance = 1.0f;                  // metres between bodies along the trail
    float swipeSpeed = 10;                      // keyboard steering speed, m/s
    float radius = 0.3f;                        // hit capsule radius
    engine::Ref<engine::GameObject> explodeFX;
    engine::Ref<engine::GameObject> increaseAnimation;
    engine::Ref<engine::GameObject> decreaseAnimation;
    engine::Ref<engine::Camera> mainCamera; // maps touches to the world

    // --- jump values (code-set defaults, changed by Jump(velocity, gravity)) ---
    float startVelocity = 5;
    float gravity = 16;

private:
    // Set-up: the explosion takes the leader's skin colour (and every copy of it, as it shows).
    void TintExplosion();
    // Set-up: at least `losses` explosions and loss pop-ups and `gains` gain pop-ups in the pools.
    void FillPools(int losses, int gains);
    // Move: follower i sits `fraction` along its trail segment and looks along the chain.
    void PlaceFollower(size_t i, float fraction);
    // Height of follower i above the road (none without a level).
    std::optional<float> FollowerGroundDistance(size_t i, engine::Vec3 position) const;
    // The head looks from follower 0 towards itself (level with no follower).
    void LookAlongChain();
    void FaceLabelToCamera();
    // Decrease with two or more followers / with exactly one.
    engine::GameObject* DecreaseSecond();
    engine::GameObject* DecreaseOnly();
    // Moves the level back by one body spacing.
    void ThrowBack();
    // Where a lost baby explodes: ahead of the head, one metre up.
    engine::Vec3 AheadOfHead() const;
    engine::GameObject* SpawnExplosion(engine::Vec3 position);
    // A pooled pop-up on the head, its sound and a light haptic.
    void PopUp(const char* tag, const char* sound, float volume);
    // The hit test of DoFrame.
    void HitTest();
    // Steering by the primary pointer: sets the swipe target and the lane offset.
    void SteerByPointer(const engine::Transform& headTransform);
    // Calls f on every follower, front to back, then on the leader.
    template <class F>
    void ForEachBaby(F&& f) const;

    // The run this snake belongs to (none outside a run).
    static Level* CurrentLevel();
    static LevelPart* CurrentPart();
    static float RoadWidth();

    // The chain.
    std::vector<engine::Ref<Baby>> bodyParts;
    // Followers made ahead by PrepareForPlay, not yet in the chain.
    std::vector<engine::Ref<Baby>> spareBodies;
    std::vector<engine::Vec3> positions; // the trail, newest first
    std::vector<engine::Ref<Baby>> freeBabies;
    bool snakeEnable = true;
    engine::Vec3 runDirection;
    bool inAirLine = false;
    float bodyPartScaleFactor = 1.25f;

    int losses = 0;
    // The leader's skin colour, taken at set-up: every explosion shown wears it.
    std::optional<engine::Rgba> explosionColor;

    // Hit detection.
    bool hitObstacle = false;
    double hitObstacleTime = 0; // real time of the last Decrease
    int layerMask = 1 << GameConstanst::Element;
    engine::Ref<engine::Collider> hit;
    engine::Vec3 origin0, origin1, forward;
    std::vector<engine::Collider*> hitElement; // the query's result, emptied once handled (reused)

    // Steering and jumping.
    bool flag = false;                 // CanSwipe as it was when the pointer was last seen held
    bool isTouchDown = false;          // a swipe is in progress (its origins are recorded)
    bool jumping = false;              // a jump is in progress
    float headY = 0;                   // jump height written to the head each frame, metres
    float jumpTime = 0;                // seconds since the jump began, held at jumpTotalTime after landing
    float jumpTotalTime = 0;           // air time of the current or last jump, seconds
    float laneTime = 0;                // sideways offset written to the head each frame, metres
    float num = 0;                     // the swipe target, clamped to +-roadWith, metres
    float roadWith = 0;                // the swipe target's limit on each side (road half-width - RADIUS)
    engine::Vec3 touchPositionOrigin;  // world point under the finger at the swipe's start, x scaled
    engine::Vec3 playerPositionOrigin; // the head's local position at the swipe's start
    bool canSwipe = true;              // swiping allowed (a colour wall switches it off and on)

    // Power modes.
    float _weight = 0;
    engine::TweenHandle endBallRollerTween;
};
