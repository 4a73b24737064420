#pragma once
// The bot's look ahead: it samples the road in front of the snake, lays every element of the
// next metres on a grid of road slices by sideways lanes (rewards for babies, gems, keys and
// finish balloons; costs for walls, patrols and spinning bars, for the babies a numbered
// column takes, and the run for a column it cannot afford), then finds the cheapest path
// through the grid. The head's target is where that path is just ahead of it.
//
// Moving obstacles are predicted: each slice is reached at a known time at the run's speed,
// and a patrol or a spinning bar is placed where its motion since the last frame carries it.

#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Vec3.h"
#include "snake/Character.h"
#include "track/LevelPart.h"

class Character;
class Element;
class Gameplay;
class Level;
namespace engine {
class Collider;
}

class BotPlanner {
public:
    // The grid: slices along the road ahead of the snake's root, lanes across it.
    static constexpr float SLICE = 0.5f;
    static constexpr int SLICES = 64; // 32 m: over 3 s of road at the run's speed
    static constexpr float LANE = 0.2f;
    // The steering limit on each side: the snake keeps its margin from the road's edge.
    static constexpr float MAX_OFFSET = LevelPart::WIDTH - Character::RADIUS;
    static constexpr int LANES = 29; // -2.8 to 2.8
    static_assert((LANES - 1) * LANE > 2.0f * MAX_OFFSET - LANE / 2.0f &&
                      (LANES - 1) * LANE < 2.0f * MAX_OFFSET + LANE / 2.0f,
                  "one lane every LANE metres across the road");

    // Room for what a plan keeps, made once.
    BotPlanner();

    // The head's target sideways offset for this frame, from the centre line of the road.
    float Plan(const Gameplay& run);
    // A player's limits: elements whose front is more than `sightMetres` ahead of the head are
    // not taken into account (the whole grid by default), and solid things are given `margin`
    // metres more room to each side (none by default).
    void SetLimits(float sightMetres, float margin) {
        sight = sightMetres;
        clearance = CLEARANCE + margin;
    }
    // Room kept beside solid things by default, besides the head's own reach.
    static constexpr float CLEARANCE = 0.1f;
    // The cost of a cell as last planned (negative: a reward), and whether its slice holds
    // the lane.
    float Cost(int slice, int lane) const { return cost[size_t(slice)][size_t(lane)]; }
    bool Held(int slice) const { return held[size_t(slice)]; }
    // The offset of a lane.
    static float LaneOffset(int lane) { return -MAX_OFFSET + float(lane) * LANE; }

private:
    // One road sample: where the road is at `s` metres ahead of the snake's head.
    struct Sample {
        engine::Vec3 point;
        engine::Vec3 right;
        engine::Vec3 forward;
    };
    // A place on the road: metres ahead of the root and sideways offset.
    struct RoadPoint {
        float s = 0.0f;
        float x = 0.0f;
    };
    // A moving obstacle's state at the last plan, for its speed.
    struct Motion {
        float value = 0.0f; // sideways offset (patrol) or bar angle (spin), radians
        double time = -1.0; // when it was seen
        float rate = 0.0f;  // per second
    };

    // Samples the road from `ahead` metres past the snake's root forward, across part
    // hand-overs.
    void SampleRoad(const Level& level, float ahead);
    // The road place of a world point; false when it is not on the sampled stretch.
    bool ToRoad(engine::Vec3 world, RoadPoint& out) const;
    // Half extents of a world box across and along the road at sample i.
    float Across(engine::Vec3 extents, int sample) const;
    float Along(engine::Vec3 extents, int sample) const;

    // What an element is to the plan; it follows from the element's class alone.
    enum class Kind : uint8_t {
        Other,
        Balloon,
        Baby,
        Gem,
        Key,
        Fun,
        Jump,
        Solid,
        Patrol,
        Spin,
        Break,
        Box,
        Cubes,
        Wall
    };
    // The kind of an element, worked out once for each class and kept.
    Kind KindOf(const Element& element);
    // The element a collider belongs to (the nearest up its branch) and its kind, kept for
    // as long as no object or component of any tree is made, moved or removed.
    struct Owner {
        const engine::Collider* collider = nullptr;
        uint64_t version = 0;
        Element* element = nullptr;
        Kind kind = Kind::Other;
    };
    const Owner& OwnerOf(const engine::Collider& collider);
    // Lays one collider's element on the grid.
    void Mark(const engine::Collider& collider, const Character& snake);
    // A reward or cost in every cell of a box of slices and lanes.
    void AddBox(float s0, float s1, float x0, float x1, float value);
    // A reward in the slice at s only (so a path through it counts it once).
    void AddOnce(float s, float x0, float x1, float value);
    // A numbered row from its front to its back: each lane pays what the column under it
    // takes, and the lane is held from a few metres before it (the column is read under the
    // first follower, which trails the head) until it has been passed.
    void AddColumns(float front, float back, std::span<const float> x0, std::span<const float> x1,
                    std::span<const int> values, int followers);
    // Moving obstacles, placed per slice at the time the snake reaches it.
    void MarkPatrol(const engine::Collider& collider, uint64_t key, RoadPoint at, float across, float along);
    void MarkSpin(const engine::Collider& collider, uint64_t key, RoadPoint at);
    // The rate of a moving obstacle from its last two sightings.
    float Rate(uint64_t key, float value, bool angle);

    using Grid = std::array<std::array<float, LANES>, SLICES>;
    // A jump pad: its front and the lanes that meet it.
    struct Jump {
        float front = 0.0f;
        float x0 = 0.0f;
        float x1 = 0.0f;
    };

    // The cheapest path from the head's lane, over the road or over a jump pad; returns the
    // lane it takes just ahead.
    int Solve(int headLane);
    // The least each cell's road on costs, slice by slice from the far end; with `last`, from
    // that slice back only, `out` already holding the slices after it.
    static void CostToGo(const Grid& c, const std::array<bool, SLICES>& hold, Grid& out,
                         int last = SLICES - 1);
    // The lane one slice ahead on the cheapest path from the head's lane, and that path's cost.
    static int FirstStep(const Grid& c, const Grid& togo, const std::array<bool, SLICES>& hold, int headLane,
                         float& value);
    // What the head meets on its way from one lane to another between a slice and the next.
    static float Crossing(const Grid& c, int slice, int from, int to);

    // This frame's view
    std::array<Sample, SLICES + 1> samples{};
    int sampleCount = 0;
    Grid cost{};
    std::array<bool, SLICES> held{}; // no lane change into this slice
    std::vector<Jump> jumps;
    // Scratch of the path search (kept, so a plan allocates nothing)
    Grid best{};
    Grid air{};
    Grid airBest{};
    std::array<bool, SLICES> airHeld{};
    float speed = 10.0f; // metres per second, for the slices' times
    float sight = float(SLICES) * SLICE;
    float clearance = CLEARANCE;
    double now = 0.0;
    int followers = 0;
    // The snake's hit capsule: its radius, and how high above the road it reaches.
    float hitRadius = 0.3f;
    float hitHeight = 1.0f;

    // Moving obstacles by their element's id (a short list: a few are in view at a time),
    // the colliders of the frame and the borders of a numbered row's columns (all reused, so
    // that a plan allocates nothing).
    std::vector<std::pair<uint64_t, Motion>> motions;
    std::vector<std::pair<const std::type_info*, Kind>> kinds;
    // Open addressing on the collider's address; an entry of an older tree version is free.
    static constexpr size_t OWNERS_KEPT = 1024;
    std::array<Owner, OWNERS_KEPT> owners{};
    Owner lookedUp; // when the table holds no free entry on the way
    std::vector<engine::Collider*> nearby;
    std::vector<float> columnLeft;
    std::vector<float> columnRight;
};
