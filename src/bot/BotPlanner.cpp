#include "bot/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "elements/BabyElement.h"
#include "elements/Ball.h"
#include "elements/BlockObstacle.h"
#include "elements/BonusCoinElement.h"
#include "elements/BoxObstacle.h"
#include "elements/BreakObstacle.h"
#include "elements/CoinElement.h"
#include "elements/ColorObstacle.h"
#include "elements/ColumnBox.h"
#include "elements/CubeObstacle.h"
#include "elements/Dumbbell.h"
#include "elements/Food.h"
#include "elements/KeyElement.h"
#include "elements/Kicker.h"
#include "elements/PatrolObstacle.h"
#include "elements/SimpleObstacle.h"
#include "elements/SpeedUp.h"
#include "elements/SpinObstacle.h"
#include "elements/Springs.h"
#include "elements/WingsItem.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Physics.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rules/GameConstanst.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "track/Level.h"
#include "track/LevelPart.h"

using engine::Vec3;

namespace {

// What things are worth, in the bot's own units (a baby is ten). A baby matters most: it
// pays at the finish and buys the way through numbered walls.
// Moving obstacles kept track of at once, and how long one unseen is remembered once the
// list is full.
constexpr size_t MOTIONS_KEPT = 256;
// Element classes whose kind is kept (there are a few dozen).
constexpr size_t KINDS_KEPT = 64;
constexpr double FORGET_MOTION = 2.0;

constexpr float BABY = 10.0f;
constexpr float GEM = 3.0f;
constexpr float KEY = 4.0f;
constexpr float BALLOON = 8.0f;
constexpr float FUN = 0.5f; // items that only change the look: taken when on the way
// Costs: a baby lost, a cell inside a solid obstacle, and the run.
constexpr float BABY_COST = 12.0f;
constexpr float SOLID = 40.0f;
constexpr float DEATH = 1000.0f;
constexpr float BREAK_COST = 1.5f * BABY_COST;
// A jump pad's arc (10.5 m/s up, 16 m/s2 down) keeps the head above a colour wall's top from
// this many seconds after the pad to this many.
constexpr float AIR_FROM = 0.35f;
constexpr float AIR_TO = 0.95f;
// Sideways moves: at most this many lanes per slice, each lane a little cost so the head
// does not wander.
constexpr int MAX_STEP = 4;
constexpr float SMOOTH = 0.02f;
// The first follower trails the head by about a body spacing: hold the lane this long before
// a numbered wall so the column read under it is the one chosen.
constexpr float HOLD_BEFORE_WALL = 2.0f;
// Catch distance of a finish balloon (1.5 m) sideways, well inside it: the head meets the
// balloon's gate some way before its gem spot.
constexpr float BALLOON_BAND = 0.9f;
constexpr float GATE_DEPTH = 0.3f;
// How far an obstacle's predicted place may be off, per second ahead.
constexpr float PATROL_DRIFT = 0.3f;
constexpr float SPIN_DRIFT = 0.3f; // metres per second ahead
constexpr int SPIN_LOOKS = 5;
// Beyond this time a patrol is only known to be somewhere in its range.
constexpr float PATROL_HORIZON = 1.5f;
constexpr float UNSURE = 0.3f; // share of SOLID for a cell a patrol may cross
// Things whose middle is this far behind the head are done with.
constexpr float BEHIND = 5.0f;

uint64_t KeyOf(const engine::Object& object) { return engine::RefKey(object.Id()); }

// A wall column that takes more babies than the snake has loses the run.
float ColumnCost(int value, int followers) {
    if (value <= 0) return 0.0f;
    return value > followers ? DEATH + float(value) : float(value) * BABY_COST;
}

float WrapAngle(float a) {
    constexpr float PI = std::numbers::pi_v<float>;
    while (a > PI) a -= 2.0f * PI;
    while (a < -PI) a += 2.0f * PI;
    return a;
}

// The stretch of the road a part covers after `travelled` metres of it, and its sample.
bool PointOnPart(const LevelPart& part, float distance, Vec3& point, engine::Quat& direction) {
    const float length = part.Length();
    if (!(length > 0.0f)) return false;
    const float t = engine::Clamp(distance / length, 0.0f, 1.0f);
    point = part.GetPointAtTime(t);
    direction = part.GetDirectionAtTime(t);
    return true;
}

} // namespace

BotPlanner::BotPlanner() {
    kinds.reserve(KINDS_KEPT);
    motions.reserve(MOTIONS_KEPT);
    nearby.reserve(256);
    jumps.reserve(32);
    columnLeft.reserve(16);
    columnRight.reserve(16);
}

float BotPlanner::Plan(const Gameplay& run) {
    const Level* level = run.Level();
    const Character* snake = run.Character();
    if (!level || !snake || !snake->Head()) return 0.0f;
    speed = std::max(run.Speed, 1.0f);
    now = engine::Time::TimeSinceStart();
    followers = int(snake->Babies().size());
    hitRadius = snake->radius;
    hitHeight = Character::CAPSULE_TOP + snake->radius;
    for (auto& row : cost) row.fill(0.0f);
    held.fill(false);
    jumps.clear();
    // The head may sit ahead of the root (a throw-back puts it where the first follower was):
    // the grid starts at the head.
    SampleRoad(*level, snake->Head()->GetTransform().LocalPosition().z);
    if (sampleCount < 2) return 0.0f;

    const engine::Physics* physics = engine::Engine::Get().FindModule<engine::Physics>();
    if (physics) {
        const float reach = float(SLICES) * SLICE + 5.0f;
        const Vec3 root = samples[0].point;
        nearby.clear();
        for (engine::Collider* c : physics->Colliders())
            if (c->Layer() == GameConstanst::Element &&
                (c->WorldBounds().center - root).SqrLength() < reach * reach)
                nearby.push_back(c);
        for (const engine::Collider* c : nearby) Mark(*c, *snake);
    }
    const float headX = snake->Head()->GetTransform().LocalPosition().x;
    const int headLane = std::clamp(int(std::lround((headX + MAX_OFFSET) / LANE)), 0, LANES - 1);
    return LaneOffset(Solve(headLane));
}

// --- the road ahead ---

void BotPlanner::SampleRoad(const Level& level, float ahead) {
    sampleCount = 0;
    const auto& parts = level.LevelParts();
    size_t index = size_t(std::max(level.PartIndex(), 0));
    if (index >= parts.size()) index = parts.empty() ? 0 : parts.size() - 1;
    float distance = level.TravelDistance() + ahead;
    for (int k = 0; k <= SLICES && index < parts.size(); ++k) {
        if (k > 0) distance += SLICE;
        // Hand over to the next part as the level will.
        while (index < parts.size() && parts[index] && distance > parts[index]->Length()) {
            distance -= parts[index]->Length();
            ++index;
        }
        if (index >= parts.size() || !parts[index]) break;
        Vec3 point;
        engine::Quat direction;
        if (!PointOnPart(*parts[index], distance, point, direction)) break;
        samples[size_t(k)] = {point, engine::Right(direction), engine::Forward(direction)};
        sampleCount = k + 1;
    }
}

bool BotPlanner::ToRoad(Vec3 world, RoadPoint& out) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int k = 0; k < sampleCount; ++k) {
        const float d = (world - samples[size_t(k)].point).SqrLength();
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    if (best < 0) return false;
    const Sample& at = samples[size_t(best)];
    const Vec3 offset = world - at.point;
    const float along = engine::Dot(offset, at.forward);
    // Well behind the head (a long obstacle whose middle the head has passed still reaches
    // forward), or past the sampled stretch.
    if (best == 0 && along < -BEHIND) return false;
    if (best == sampleCount - 1 && along > SLICE) return false;
    out = {float(best) * SLICE + along, engine::Dot(offset, at.right)};
    return true;
}

float BotPlanner::Across(Vec3 e, int sample) const {
    const Vec3 r = samples[size_t(sample)].right;
    return std::abs(e.x * r.x) + std::abs(e.y * r.y) + std::abs(e.z * r.z);
}

float BotPlanner::Along(Vec3 e, int sample) const {
    const Vec3 f = samples[size_t(sample)].forward;
    return std::abs(e.x * f.x) + std::abs(e.y * f.y) + std::abs(e.z * f.z);
}

// --- the grid ---

void BotPlanner::AddBox(float s0, float s1, float x0, float x1, float value) {
    const int k0 = std::max(0, int(std::ceil(s0 / SLICE)));
    const int k1 = std::min(SLICES - 1, int(std::floor(s1 / SLICE)));
    for (int k = k0; k <= k1; ++k)
        for (int l = 0; l < LANES; ++l) {
            const float x = LaneOffset(l);
            if (x >= x0 && x <= x1) cost[size_t(k)][size_t(l)] += value;
        }
}

void BotPlanner::AddOnce(float s, float x0, float x1, float value) {
    const int k = int(std::lround(s / SLICE));
    if (k < 0 || k >= SLICES) return;
    for (int l = 0; l < LANES; ++l) {
        const float x = LaneOffset(l);
        if (x >= x0 && x <= x1) cost[size_t(k)][size_t(l)] += value;
    }
}

void BotPlanner::AddColumns(float front, float back, std::span<const float> x0, std::span<const float> x1,
                            std::span<const int> values, int snakeFollowers) {
    // Every slice the row's depth covers: a head that has reached the row must not slide into
    // the next column on the way through (each slice of the depth costs the same in a column,
    // so the cheapest column stays the cheapest).
    const int k0 = int(std::lround(front / SLICE));
    const int k1 = std::min(SLICES - 1, int(std::lround((back + hitRadius) / SLICE)));
    for (int k = std::max(0, k0); k <= k1; ++k)
        for (int l = 0; l < LANES; ++l) {
            const float x = LaneOffset(l);
            // Near a border either column may be read: the dearer counts.
            float worst = 0.0f;
            for (size_t i = 0; i < values.size(); ++i)
                if (x >= x0[i] - hitRadius && x <= x1[i] + hitRadius)
                    worst = std::max(worst, ColumnCost(values[i], snakeFollowers));
            cost[size_t(k)][size_t(l)] += worst;
        }
    const int from = std::max(1, int(std::floor((front - HOLD_BEFORE_WALL) / SLICE)));
    for (int h = from; h <= k1; ++h) held[size_t(h)] = true;
}

BotPlanner::Kind BotPlanner::KindOf(const Element& element) {
    const std::type_info* type = &typeid(element);
    for (const auto& [known, kind] : kinds)
        if (known == type) return kind;
    // In the order Mark once asked, class by class: the first that fits.
    const Element* e = &element;
    Kind kind = Kind::Other;
    if (dynamic_cast<const BonusCoinElement*>(e))
        kind = Kind::Balloon;
    else if (dynamic_cast<const BabyElement*>(e))
        kind = Kind::Baby;
    else if (dynamic_cast<const CoinElement*>(e))
        kind = Kind::Gem;
    else if (dynamic_cast<const KeyElement*>(e))
        kind = Kind::Key;
    else if (dynamic_cast<const Food*>(e) || dynamic_cast<const SpeedUp*>(e) ||
             dynamic_cast<const WingsItem*>(e) || dynamic_cast<const Dumbbell*>(e) ||
             dynamic_cast<const Ball*>(e))
        kind = Kind::Fun;
    else if (dynamic_cast<const Kicker*>(e) || dynamic_cast<const Springs*>(e))
        kind = Kind::Jump;
    else if (dynamic_cast<const SimpleObstacle*>(e) || dynamic_cast<const BlockObstacle*>(e))
        kind = Kind::Solid;
    else if (dynamic_cast<const PatrolObstacle*>(e))
        kind = Kind::Patrol;
    else if (dynamic_cast<const SpinObstacle*>(e))
        kind = Kind::Spin;
    else if (dynamic_cast<const BreakObstacle*>(e))
        kind = Kind::Break;
    else if (dynamic_cast<const BoxObstacle*>(e))
        kind = Kind::Box;
    // Cubes first: a row that were both would take the cubes' values.
    else if (dynamic_cast<const CubeObstacle*>(e))
        kind = Kind::Cubes;
    else if (dynamic_cast<const ColorObstacle*>(e))
        kind = Kind::Wall;
    kinds.push_back({type, kind});
    return kind;
}

const BotPlanner::Owner& BotPlanner::OwnerOf(const engine::Collider& collider) {
    const uint64_t version = engine::GameObject::TreeVersion();
    const auto address = reinterpret_cast<std::uintptr_t>(&collider);
    // A short probe: a few hundred colliders are near at a time.
    constexpr size_t PROBES = 8;
    size_t slot = size_t((address >> 4) * 0x9E3779B97F4A7C15ull >> 54) % OWNERS_KEPT;
    Owner* free = nullptr;
    for (size_t i = 0; i < PROBES; ++i, slot = (slot + 1) % OWNERS_KEPT) {
        Owner& entry = owners[slot];
        if (entry.version != version) {
            if (!free) free = &entry;
            continue;
        }
        if (entry.collider == &collider) return entry;
    }
    Owner& entry = free ? *free : lookedUp;
    entry.collider = &collider;
    entry.version = version;
    entry.element = collider.GetGameObject()->GetComponentInParent<Element>();
    entry.kind = entry.element ? KindOf(*entry.element) : Kind::Other;
    return entry;
}

void BotPlanner::Mark(const engine::Collider& collider, const Character& snake) {
    engine::GameObject* object = collider.GetGameObject();
    const Owner& owner = OwnerOf(collider);
    Element* element = owner.element;
    if (!element) return;
    const engine::Bounds& bounds = collider.WorldBounds();
    RoadPoint at;
    if (!ToRoad(bounds.center, at)) return;
    const int sample = std::clamp(int(std::lround(at.s / SLICE)), 0, sampleCount - 1);
    const float ground = samples[size_t(sample)].point.y;
    const float across = Across(bounds.extents, sample);
    const float along = Along(bounds.extents, sample);
    const float front = at.s - along;
    if (front > sight) return;
    const bool overHead = bounds.Min().y > ground + hitHeight + hitRadius;
    (void)snake;

    const Kind kind = owner.kind;
    if (kind == Kind::Other) return;
    // Finish balloons: the gate spans the flight, the catch is near the balloon's gem spot.
    // The gate is wide and thin, so its box in the world reaches far along a road that turns;
    // the head meets it at its gem spot.
    if (kind == Kind::Balloon) {
        const engine::GameObject* spot = static_cast<BonusCoinElement*>(element)->earnCoinFx.Get();
        RoadPoint gem;
        if (spot && ToRoad(spot->GetTransform().Position(), gem))
            AddOnce(gem.s - GATE_DEPTH, gem.x - BALLOON_BAND, gem.x + BALLOON_BAND, -BALLOON);
        return;
    }
    if (overHead) return;

    const float x0 = at.x - across - hitRadius;
    const float x1 = at.x + across + hitRadius;
    const auto reward = [&](float value) { AddOnce(at.s, x0, x1, -value); };
    const float lose = followers == 0 ? DEATH : 0.0f;
    const std::vector<int>* values = nullptr;
    switch (kind) {
        case Kind::Baby:
            return reward(BABY);
        case Kind::Gem:
            return reward(GEM);
        case Kind::Key:
            return reward(KEY);
        case Kind::Fun:
            return reward(FUN);
        case Kind::Jump:
            // Well onto the pad, so that the head meets it for sure.
            jumps.push_back({front, at.x - across + hitRadius * 0.5f, at.x + across - hitRadius * 0.5f});
            return;
        case Kind::Solid:
            AddBox(front - hitRadius, at.s + along + hitRadius, x0 - clearance, x1 + clearance, SOLID + lose);
            return;
        case Kind::Patrol:
            return MarkPatrol(collider, KeyOf(*element), at, across, along);
        case Kind::Spin:
            return MarkSpin(collider, KeyOf(*element), at);
        case Kind::Break:
            // The last baby, and no gem is worth grazing it for.
            AddBox(front - hitRadius, at.s + along, x0, x1, followers == 0 ? DEATH : BREAK_COST);
            return;
        case Kind::Box: {
            const ColumnBox* column = object->GetComponent<ColumnBox>();
            const int height = column ? column->Height : 1;
            const float left[] = {x0 + hitRadius};
            const float right[] = {x1 - hitRadius};
            const int heights[] = {height};
            AddColumns(front, at.s + along, left, right, heights, followers);
            return;
        }
        // Numbered rows spanning their collider: the colour wall's columns and the cubes.
        case Kind::Cubes:
            values = &static_cast<CubeObstacle*>(element)->values;
            break;
        case Kind::Wall:
            values = &static_cast<ColorObstacle*>(element)->values;
            break;
        case Kind::Balloon:
        case Kind::Other:
            return;
    }
    if (!values || values->empty()) return;
    const size_t n = values->size();
    const float width = 2.0f * across / float(n);
    columnLeft.resize(n);
    columnRight.resize(n);
    for (size_t i = 0; i < n; ++i) {
        columnLeft[i] = at.x - across + float(i) * width;
        columnRight[i] = columnLeft[i] + width;
    }
    AddColumns(front, at.s + along, columnLeft, columnRight, *values, followers);
}

float BotPlanner::Rate(uint64_t key, float value, bool angle) {
    auto it = std::find_if(motions.begin(), motions.end(), [key](const auto& e) { return e.first == key; });
    if (it == motions.end()) {
        // Obstacles long out of sight make room: their last sighting says nothing any more.
        if (motions.size() == motions.capacity())
            std::erase_if(motions, [this](const auto& e) { return now - e.second.time > FORGET_MOTION; });
        motions.push_back({key, Motion{}});
        it = motions.end() - 1;
    }
    Motion& m = it->second;
    if (m.time >= 0.0 && now > m.time) {
        const float delta = angle ? WrapAngle(value - m.value) : value - m.value;
        m.rate = delta / float(now - m.time);
    }
    if (now != m.time) {
        m.value = value;
        m.time = now;
    }
    return m.rate;
}

// A patrol walks sideways between its two ends with a pause at each. Where it will be is
// known while it walks; during a pause it may set off at any moment, so every place it could
// have reached by then counts.
void BotPlanner::MarkPatrol(const engine::Collider& collider, uint64_t key, RoadPoint at, float across,
                            float along) {
    const auto* patrol = collider.GetGameObject()->GetComponentInParent<PatrolObstacle>();
    const engine::GameObject* move = patrol ? patrol->move.Get() : nullptr;
    if (!patrol || !move) return;
    const engine::GameObject* parent = move->Parent();
    const engine::Transform* frame = parent ? &parent->GetTransform() : nullptr;
    const Vec3 a = frame ? frame->TransformPoint(patrol->start) : patrol->start;
    const Vec3 b = frame ? frame->TransformPoint(patrol->end) : patrol->end;
    RoadPoint ra, rb;
    if (!ToRoad(a, ra) || !ToRoad(b, rb)) {
        ra = rb = at;
    }
    // The collider's offset from the moving part's origin rides along.
    RoadPoint origin;
    if (ToRoad(move->GetTransform().Position(), origin)) {
        ra.x += at.x - origin.x;
        rb.x += at.x - origin.x;
    }
    const float lo = std::min(ra.x, rb.x);
    const float hi = std::max(ra.x, rb.x);
    const float legSpeed = patrol->time > 0.0f ? (hi - lo) / patrol->time : 0.0f;
    const float rate = Rate(key, at.x, false);
    const bool walking = std::abs(rate) > 0.05f * std::max(legSpeed, 0.1f);
    const float direction = walking ? (rate > 0.0f ? 1.0f : -1.0f) : (at.x - lo < hi - at.x ? 1.0f : -1.0f);
    const float pause = patrol->delay + 0.5f; // a random patrol pauses up to half a second longer
    const float lose = followers == 0 ? DEATH : 0.0f;
    const int k0 = std::max(0, int(std::ceil((at.s - along - hitRadius) / SLICE)));
    const int k1 = std::min(SLICES - 1, int(std::floor((at.s + along + hitRadius) / SLICE)));
    for (int k = k0; k <= k1; ++k) {
        const float t = float(k) * SLICE / speed;
        float from = at.x;
        float to = at.x;
        if (t > PATROL_HORIZON) {
            from = lo;
            to = hi;
        } else if (walking) {
            const float target = direction > 0.0f ? hi : lo;
            const float arrive = std::abs(target - at.x) / std::max(legSpeed, 0.01f);
            from = to = t <= arrive ? at.x + direction * legSpeed * t
                                    : target - direction * legSpeed * std::max(0.0f, t - arrive - pause);
        } else {
            // Paused: anywhere from where it stands to where it gets if it sets off now.
            to = at.x + direction * legSpeed * t;
        }
        const float drift = PATROL_DRIFT * t;
        const float x0 = std::clamp(std::min(from, to), lo, hi) - across - hitRadius - clearance - drift;
        const float x1 = std::clamp(std::max(from, to), lo, hi) + across + hitRadius + clearance + drift;
        const float value = t > PATROL_HORIZON ? UNSURE * SOLID : SOLID + lose;
        for (int l = 0; l < LANES; ++l) {
            const float x = LaneOffset(l);
            if (x >= x0 && x <= x1) cost[size_t(k)][size_t(l)] += value;
        }
    }
}

// A spinning bar: a segment through its pivot that keeps turning at the rate seen.
void BotPlanner::MarkSpin(const engine::Collider& collider, uint64_t key, RoadPoint at) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider);
    if (!box) return;
    const engine::Transform& t = collider.GetTransform();
    const Vec3 scale = t.LossyScale();
    const float half = std::abs(box->Size().x * scale.x) * 0.5f;
    const float thick = std::abs(box->Size().z * scale.z) * 0.5f;
    const int sample = std::clamp(int(std::lround(at.s / SLICE)), 0, sampleCount - 1);
    const Vec3 axis = t.Right();
    const float angle = std::atan2(engine::Dot(axis, samples[size_t(sample)].forward),
                                   engine::Dot(axis, samples[size_t(sample)].right));
    const float rate = Rate(key, angle, true);
    const float lose = followers == 0 ? DEATH : 0.0f;
    // The head is in a slice for the time it takes to cross it; the bar turns on meanwhile, so
    // it is looked at a few times over that moment (the gap between two looks is added as room).
    const float dwell = SLICE * 0.5f / speed;
    const float turn = rate * dwell;
    const float gap = std::abs(turn) / float(SPIN_LOOKS - 1) * half;
    const int k0 = std::max(0, int(std::ceil((at.s - half - hitRadius - 1.0f) / SLICE)));
    const int k1 = std::min(SLICES - 1, int(std::floor((at.s + half + hitRadius + 1.0f) / SLICE)));
    for (int k = k0; k <= k1; ++k) {
        const float time = float(k) * SLICE / speed;
        const float room = thick + hitRadius + clearance + gap + SPIN_DRIFT * time;
        const float ds = float(k) * SLICE - at.s;
        for (int l = 0; l < LANES; ++l) {
            const float dx = LaneOffset(l) - at.x;
            bool hit = false;
            for (int look = 0; look < SPIN_LOOKS && !hit; ++look) {
                const float a =
                    angle + rate * time - turn + 2.0f * turn * float(look) / float(SPIN_LOOKS - 1);
                const float c = std::cos(a);
                const float s = std::sin(a);
                // Distance from the head to the bar, a segment through the pivot.
                const float along = std::clamp(dx * c + ds * s, -half, half);
                const float ex = dx - along * c;
                const float es = ds - along * s;
                hit = ex * ex + es * es <= room * room;
            }
            if (hit) cost[size_t(k)][size_t(l)] += SOLID + lose;
        }
    }
}

// --- the path ---

int BotPlanner::Solve(int headLane) {
    CostToGo(cost, held, best);
    float value = 0.0f;
    int choice = FirstStep(cost, best, held, headLane, value);
    // A jump pad carries the head over what stands a few metres after it: each pad in view is
    // an option of its own, taken when the road beyond it is cheaper from the air.
    for (const Jump& jump : jumps) {
        const int pad = int(std::lround(jump.front / SLICE));
        if (pad < 1 || pad >= SLICES) continue;
        air = cost;
        airHeld = held;
        for (int l = 0; l < LANES; ++l) {
            const float x = LaneOffset(l);
            if (x < jump.x0 || x > jump.x1) air[size_t(pad)][size_t(l)] += DEATH;
        }
        const int from = pad + int(std::ceil(AIR_FROM * speed / SLICE));
        const int to = std::min(SLICES - 1, pad + int(std::floor(AIR_TO * speed / SLICE)));
        for (int k = from; k <= to; ++k) {
            air[size_t(k)].fill(0.0f);
            airHeld[size_t(k)] = false;
        }
        // Beyond the last slice the jump changes, the road on costs what it costs without it.
        const int changed = std::max(pad, to);
        for (int k = changed + 1; k < SLICES; ++k) airBest[size_t(k)] = best[size_t(k)];
        CostToGo(air, airHeld, airBest, changed);
        float airValue = 0.0f;
        const int airChoice = FirstStep(air, airBest, airHeld, headLane, airValue);
        if (airValue < value) {
            value = airValue;
            choice = airChoice;
        }
    }
    return choice;
}

namespace {
// std::max and std::min by value (the same result, ties and all), which the compiler turns
// into whole-row instructions.
float Larger(float a, float b) { return a < b ? b : a; }
float Smaller(float a, float b) { return b < a ? b : a; }
} // namespace

void BotPlanner::CostToGo(const Grid& c, const std::array<bool, SLICES>& hold, Grid& out, int last) {
    // out[k][l]: the least the road from slice k on costs when the head is in lane l there.
    // Every lane at once, one move length after the other (so the lanes' sums are the same,
    // step for step, as when each lane is taken on its own).
    std::array<float, LANES> next{};
    std::array<float, LANES> start{};
    std::array<float, LANES> worst{};
    if (last >= SLICES - 1) out[SLICES - 1] = c[SLICES - 1];
    for (int k = std::min(last, SLICES - 2); k >= 0; --k) {
        const int step = hold[size_t(k) + 1] ? 0 : MAX_STEP;
        // Moves cost a little more the farther ahead they are, so the head gets out of the way
        // early rather than at the last moment.
        const float smooth = SMOOTH * (1.0f + 2.0f * float(k) / float(SLICES));
        const auto& before = c[size_t(k)]; // the slice the head passes from
        const auto& arrival = c[size_t(k) + 1];
        const auto& ahead = out[size_t(k) + 1];
        // Staying costs no crossing; each lane farther out adds the cells the sweep to it
        // passes (as Crossing counts them), so the worst one is carried along.
        next = ahead;
        for (size_t l = 0; l < size_t(LANES); ++l) start[l] = Larger(0.0f, before[l]);
        worst = start;
        for (size_t d = 1; d <= size_t(step); ++d) {
            const float move = smooth * float(d);
            for (size_t l = 0; l + d < size_t(LANES); ++l) {
                worst[l] = Larger(worst[l], Larger(arrival[l + d - 1], before[l + d]));
                next[l] = Smaller(next[l], ahead[l + d] + move + worst[l]);
            }
        }
        worst = start;
        for (size_t d = 1; d <= size_t(step); ++d) {
            const float move = smooth * float(d);
            for (size_t l = d; l < size_t(LANES); ++l) {
                worst[l] = Larger(worst[l], Larger(arrival[l - d + 1], before[l - d]));
                next[l] = Smaller(next[l], ahead[l - d] + move + worst[l]);
            }
        }
        for (size_t l = 0; l < size_t(LANES); ++l) out[size_t(k)][l] = c[size_t(k)][l] + next[l];
    }
}

int BotPlanner::FirstStep(const Grid& c, const Grid& togo, const std::array<bool, SLICES>& hold, int headLane,
                          float& value) {
    // The cheapest way on from the head's lane, one slice ahead.
    const int step = hold[1] ? 0 : MAX_STEP;
    int choice = headLane;
    value = std::numeric_limits<float>::max();
    for (int m = std::max(0, headLane - step); m <= std::min(LANES - 1, headLane + step); ++m) {
        const float v =
            togo[1][size_t(m)] + SMOOTH * float(std::abs(m - headLane)) + Crossing(c, 1, headLane, m);
        if (v < value) {
            value = v;
            choice = m;
        }
    }
    return choice;
}

float BotPlanner::Crossing(const Grid& c, int slice, int from, int to) {
    // The head sweeps through the lanes between while it passes from the slice before into
    // this one: the worst cell it crosses counts (rewards do not), including the one it
    // arrives in before the slice begins.
    if (from == to) return 0.0f;
    float worst = 0.0f;
    const int step = from < to ? 1 : -1;
    for (int l = from;; l += step) {
        worst = std::max(worst, c[size_t(slice - 1)][size_t(l)]);
        if (l == to) break;
        worst = std::max(worst, c[size_t(slice)][size_t(l)]);
    }
    return worst;
}
