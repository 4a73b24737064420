#include "art/ElementTemplates.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "art/BalloonPop.h"
#include "art/core/ArtHazard.h"
#include "elements/BabyElement.h"
#include "elements/Ball.h"
#include "elements/BlockObstacle.h"
#include "elements/BonusCoinElement.h"
#include "elements/BoxObstacle.h"
#include "elements/BreakObstacle.h"
#include "elements/CoinElement.h"
#include "elements/ColorBlock.h"
#include "elements/ColorObstacle.h"
#include "elements/ColumnBox.h"
#include "elements/CubeObstacle.h"
#include "elements/Dumbbell.h"
#include "elements/Food.h"
#include "elements/Hurdle.h"
#include "elements/Item.h"
#include "elements/KeyElement.h"
#include "elements/Kicker.h"
#include "elements/MegaKicker.h"
#include "elements/Obstacle.h"
#include "elements/PatrolObstacle.h"
#include "elements/SimpleObstacle.h"
#include "elements/SpeedUp.h"
#include "elements/SpinObstacle.h"
#include "elements/Spinner.h"
#include "elements/Springs.h"
#include "elements/WingsItem.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Quat.h"
#include "platform/core/SphereCollider.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "rules/GameConstanst.h"
#include "services/Utils.h"
#include "skins/AssetManager.h"
#include "track/LevelKinds.h"

using engine::GameObject;
using engine::Quat;
using engine::Rgba;
using engine::Vec3;
using Template = std::unique_ptr<GameObject>;

namespace {

// --- palette: pickups bright and glowing, obstacles solid and darker ---

constexpr Rgba GEM{0.2f, 0.85f, 1.0f};
constexpr Rgba GOLD{1.0f, 0.8f, 0.2f};
constexpr Rgba APPLE{0.95f, 0.25f, 0.3f};
constexpr Rgba LEAF{0.3f, 0.8f, 0.3f};
constexpr Rgba BOOST{0.3f, 1.0f, 0.55f};
constexpr Rgba WING{1.0f, 1.0f, 1.0f};
constexpr Rgba IRON{0.35f, 0.38f, 0.48f};
constexpr Rgba BALL_RED{1.0f, 0.35f, 0.45f};
constexpr Rgba PLACEHOLDER{0.7f, 0.7f, 0.7f};
constexpr Rgba BALLOON{1.0f, 0.45f, 0.75f};
constexpr Rgba BALLOON_KNOT{0.9f, 0.3f, 0.6f};
constexpr Rgba WALL{0.75f, 0.2f, 0.3f};
constexpr Rgba STONE{0.45f, 0.4f, 0.55f};
constexpr Rgba CRATE{0.8f, 0.55f, 0.3f};
constexpr Rgba PAD{1.0f, 0.85f, 0.25f};
constexpr Rgba SKIN{1.0f, 0.85f, 0.72f};
constexpr Rgba DRESS{0.55f, 0.75f, 1.0f};
// Obstacles that take babies carry their hazard colours in the mesh: a white material shows them.
constexpr Rgba HAZARD_PAINT{1.0f, 1.0f, 1.0f};
// Glow added to pickups so they read in shade and fog.
constexpr float GLOW = 0.35f;

// --- designer values of the templates (a level may change the designer fields) ---

// The road is 6 m wide: walls of columns and blocks span it.
constexpr float WALL_WIDTH = 6.0f;
// Colour wall: three columns of 2 m, 2.5 m tall, 0.5 m deep, numbered 1, 2, 3.
constexpr int COLOR_COLUMNS = 3;
constexpr float COLOR_HEIGHT = 2.5f;
constexpr float COLOR_DEPTH = 0.5f;
constexpr float NUMBER_SIZE = 1.3f; // metres of the em of a column's number
// Strong distinct colours per value step (value 1 the first).
const std::vector<Rgba> COLOR_STEPS = {
    {0.2f, 0.8f, 0.3f}, {0.2f, 0.55f, 1.0f}, {0.65f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.1f}, {1.0f, 0.25f, 0.3f}};
// Block wall: three 2 m blocks, the right one missing.
constexpr float BLOCK_HEIGHT = 1.5f;
constexpr float BLOCK_DEPTH = 0.6f;
// The band of hazard stripes round the top of a block or a patrol.
constexpr float HAZARD_BAND = 0.45f;
// Box stacks: 1 m crates, three columns of heights 1, 2, 3.
constexpr float CRATE_SIZE = 1.0f;
// Cubes: four 1.5 m cubes across the road.
constexpr float CUBE_SIZE = 1.5f;
// Spinning bar: 5 m long, a full turn about the vertical in 2 s.
constexpr float SPIN_BAR_LENGTH = 5.0f;
constexpr float SPIN_TIME = 2.0f;
// Patrol: a 1.5 m block from 2 m left to 2 m right, 1.2 s per leg.
constexpr float PATROL_REACH = 2.0f;
constexpr float PATROL_TIME = 1.2f;
// Finish balloon: the gate that catches the head spans the whole flight line sideways
// (balloons stand 2 m left to 1 m right of it and the head steers 2.8 m either way), so a
// balloon passed far off still lands the snake.
constexpr Vec3 BALLOON_GATE{12.0f, 6.0f, 0.6f};
constexpr Vec3 BALLOON_GEM_SPOT{0.0f, 0.5f, 0.0f}; // where a head passing centrally is
constexpr float BALLOON_RADIUS = 1.0f;
// Beyond this many metres from the camera a balloon (under 45 pixels wide there) is drawn with
// this many segments instead of 24.
constexpr float BALLOON_FAR_DISTANCE = 40.0f;
constexpr int BALLOON_FAR_SEGMENTS = 12;
constexpr float BALLOON_HEIGHT = 2.6f;
constexpr float BALLOON_STRETCH = 1.15f; // taller than wide

// --- building blocks ---

// An object on the element layer below `parent`, at a local position.
GameObject* Child(const char* name, GameObject* parent, Vec3 at = Vec3::Zero()) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    return object;
}

std::shared_ptr<engine::Material> Paint(Rgba color, bool glow, const char* name) {
    auto material = std::make_shared<engine::Material>(color, name);
    if (glow) material->emission = Rgba{color.r * GLOW, color.g * GLOW, color.b * GLOW, 1.0f};
    return material;
}

// Draws `mesh` in `color` on the object itself.
void Draw(GameObject* object, std::shared_ptr<engine::Mesh> mesh, Rgba color, bool glow = false) {
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {Paint(color, glow, object->Name().c_str())});
}

// A visible shape: mesh and material on a child object.
GameObject* Shape(const char* name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, Rgba color,
                  Vec3 at = Vec3::Zero(), Vec3 scale = Vec3::One(), bool glow = false) {
    GameObject* object = Child(name, parent, at);
    object->GetTransform().SetLocalScale(scale);
    Draw(object, std::move(mesh), color, glow);
    return object;
}

engine::BoxCollider* Box(GameObject* object, Vec3 size, Vec3 center) {
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetCenter(center);
    return collider;
}

engine::SphereCollider* Sphere(GameObject* object, float radius, Vec3 center) {
    auto* collider = object->AddComponent<engine::SphereCollider>();
    collider->SetRadius(radius);
    collider->SetCenter(center);
    return collider;
}

// A hidden sparkle burst in `color`, shown (and so played) when a pickup is taken.
GameObject* Burst(const char* name, GameObject* parent, Rgba color, Vec3 at = Vec3::Zero()) {
    GameObject* object = Child(name, parent, at);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->burstCount = 14;
    particles->startColor = color;
    particles->startSpeedMin = 1.5f;
    particles->startSpeedMax = 3.5f;
    particles->startSizeMin = 0.1f;
    particles->startSizeMax = 0.25f;
    particles->startLifetimeMin = 0.4f;
    particles->startLifetimeMax = 0.7f;
    particles->endSizeFactor = 0.2f;
    particles->gravityModifier = 0.3f;
    object->SetActive(false);
    return object;
}

engine::TextMesh* Label(GameObject* object, const char* text, float size) {
    auto* label = object->AddComponent<engine::TextMesh>();
    label->text = text;
    label->characterSize = size;
    return label;
}

// The root of a template: named after the kind, carrying the kind's component first.
template <class T>
std::pair<Template, T*> Root(const char* kind) {
    Template root = GameObject::CreateTemplate(kind);
    T* element = root->AddComponent<T>();
    return {std::move(root), element};
}

// Every object of the template on the element layer: the snake's hit test looks only there.
Template Finish(Template root) {
    Utils::SetLayerRecursively(root.get(), GameConstanst::Element);
    return root;
}

// --- pickups ---

// A waiting baby in the default skin (a simple figure when no skin template is registered).
Template MakeBaby() {
    auto [root, baby] = Root<BabyElement>("BabyElement");
    GameObject* model = Child("Model", root.get());
    if (const GameObject* skin = engine::Prefabs::Load(AssetManager::SkinModelName(PlayerSkin::Default))) {
        engine::Instantiate(*skin, model);
    } else {
        Shape("Body", model, engine::Primitives::Capsule(0.25f, 0.7f), DRESS, {0.0f, 0.35f, 0.0f});
        Shape("Head", model, engine::Primitives::Sphere(0.25f), SKIN, {0.0f, 0.9f, 0.0f});
    }
    baby->model = model;
    Box(root.get(), {0.8f, 1.2f, 0.8f}, {0.0f, 0.6f, 0.0f});
    return Finish(std::move(root));
}

// A glowing gem floating at waist height.
Template MakeCoin() {
    auto [root, coin] = Root<CoinElement>("CoinElement");
    GameObject* gem = Child("Gem", root.get());
    Shape("Model", gem, engine::Primitives::Sphere(0.3f, 4), GEM, {0.0f, 0.6f, 0.0f}, {1.0f, 1.3f, 1.0f},
          true);
    coin->hitCollider = Sphere(gem, 0.5f, {0.0f, 0.6f, 0.0f});
    coin->earnCoinFx = Burst("EarnCoinFx", root.get(), GEM, {0.0f, 0.6f, 0.0f});
    return Finish(std::move(root));
}

// A golden key: a ring and a shaft.
Template MakeKey() {
    auto [root, key] = Root<KeyElement>("KeyElement");
    GameObject* model = Child("Model", root.get(), {0.0f, 0.8f, 0.0f});
    Shape("Ring", model, engine::Primitives::Torus(0.2f, 0.07f), GOLD, {0.0f, 0.25f, 0.0f}, Vec3::One(), true)
        ->GetTransform()
        .SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    Shape("Shaft", model, engine::Primitives::Box({0.1f, 0.5f, 0.1f}), GOLD, {0.0f, -0.1f, 0.0f}, Vec3::One(),
          true);
    Box(root.get(), {0.8f, 1.2f, 0.8f}, {0.0f, 0.6f, 0.0f});
    key->fx = Burst("Fx", root.get(), GOLD, {0.0f, 0.8f, 0.0f});
    return Finish(std::move(root));
}

// An apple with a leaf.
Template MakeFood() {
    auto [root, food] = Root<Food>("Food");
    Shape("Apple", root.get(), engine::Primitives::Sphere(0.35f), APPLE, {0.0f, 0.5f, 0.0f}, Vec3::One(),
          true);
    Shape("Leaf", root.get(), engine::Primitives::Sphere(0.12f), LEAF, {0.08f, 0.9f, 0.0f},
          {1.0f, 0.4f, 1.6f});
    Box(root.get(), {0.8f, 1.0f, 0.8f}, {0.0f, 0.5f, 0.0f});
    food->fx = Burst("Fx", root.get(), APPLE, {0.0f, 0.5f, 0.0f});
    return Finish(std::move(root));
}

// A flat pad with two chevrons pointing down the road.
Template MakeSpeedUp() {
    Template root = Root<SpeedUp>("SpeedUp").first;
    Shape("Pad", root.get(), engine::Primitives::Box({2.0f, 0.06f, 2.4f}), BOOST, {0.0f, 0.03f, 0.0f},
          Vec3::One(), true);
    for (int i = 0; i < 2; ++i) {
        const float z = -0.4f + 0.8f * float(i);
        for (const float side : {-1.0f, 1.0f}) {
            GameObject* stroke = Shape("Chevron", root.get(), engine::Primitives::Box({0.9f, 0.08f, 0.2f}),
                                       WING, {0.32f * side, 0.07f, z}, Vec3::One(), true);
            stroke->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 40.0f * side, 0.0f));
        }
    }
    Box(root.get(), {2.0f, 0.6f, 2.4f}, {0.0f, 0.3f, 0.0f});
    return Finish(std::move(root));
}

// A pair of white wings lying on the road.
Template MakeWings() {
    auto [root, item] = Root<WingsItem>("WingsItem");
    GameObject* wings = Child("Wings", root.get(), {0.0f, 0.5f, 0.0f});
    for (const float side : {-1.0f, 1.0f})
        Shape("Wing", wings, engine::Primitives::Sphere(0.4f), WING, {0.4f * side, 0.0f, 0.0f},
              {1.2f, 0.5f, 0.25f}, true);
    item->wings = wings;
    Box(root.get(), {1.6f, 1.0f, 0.8f}, {0.0f, 0.5f, 0.0f});
    return Finish(std::move(root));
}

// A bar with two weights.
Template MakeDumbbell() {
    Template root = Root<Dumbbell>("Dumbbell").first;
    GameObject* bar =
        Shape("Bar", root.get(), engine::Primitives::Cylinder(0.06f, 1.0f), IRON, {0.0f, 0.5f, 0.0f});
    bar->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
    for (const float side : {-1.0f, 1.0f})
        Shape("Weight", root.get(), engine::Primitives::Sphere(0.22f), IRON, {0.45f * side, 0.5f, 0.0f});
    Box(root.get(), {1.2f, 1.0f, 0.8f}, {0.0f, 0.5f, 0.0f});
    return Finish(std::move(root));
}

// A bright ball to ride.
Template MakeBall() {
    Template root = Root<Ball>("Ball").first;
    Shape("Ball", root.get(), engine::Primitives::Sphere(0.45f), BALL_RED, {0.0f, 0.45f, 0.0f}, Vec3::One(),
          true);
    Sphere(root.get(), 0.5f, {0.0f, 0.45f, 0.0f});
    return Finish(std::move(root));
}

// A grey box standing in for a kind that does nothing yet.
Template MakeItem() {
    Template root = Root<Item>("Item").first;
    Shape("Placeholder", root.get(), engine::Primitives::Box({0.7f, 0.7f, 0.7f}), PLACEHOLDER,
          {0.0f, 0.35f, 0.0f});
    Box(root.get(), {0.7f, 0.7f, 0.7f}, {0.0f, 0.35f, 0.0f});
    return Finish(std::move(root));
}

// A finish balloon: a balloon with its label, the gem it hands over and the burst of a catch
// (both hidden, as the finish stretch runs no Init), and the gate that meets the head.
Template MakeBonusCoin() {
    auto [root, balloon] = Root<BonusCoinElement>("BonusCoinElement");
    GameObject* body = Shape("Balloon", root.get(), engine::Primitives::Sphere(BALLOON_RADIUS), BALLOON,
                             {0.0f, BALLOON_HEIGHT, 0.0f}, {1.0f, BALLOON_STRETCH, 1.0f}, true);
    // The whole row is in view from the road before the flight: far ones draw a coarser sphere.
    if (auto* filter = body->GetComponent<engine::MeshFilter>()) {
        filter->farMesh = engine::Primitives::Sphere(BALLOON_RADIUS, BALLOON_FAR_SEGMENTS);
        filter->farDistance = BALLOON_FAR_DISTANCE;
    }
    auto* balloonRender = body->GetComponent<engine::MeshRenderer>();
    // The balloon fades through both of its materials (the skin and the knot's tint).
    balloonRender->SetSharedMaterials(
        {Paint(BALLOON, true, "Balloon"), Paint(BALLOON_KNOT, true, "BalloonKnot")});
    balloon->balloonRender = balloonRender;
    // In front of the balloon, facing the snake that comes from -z; a child of the balloon, so
    // it goes with it when a catch or a pop hides the balloon (a label left floating alone
    // would crowd the count over the snake). Unstretched by the balloon's own shape, and small
    // enough that even "X45" stays inside its balloon: a wider label spilled over its
    // neighbours in the row and off the screen's edge.
    GameObject* label = Child("Label", body, {0.0f, 0.0f, -BALLOON_RADIUS - 0.05f});
    label->GetTransform().SetLocalScale({1.0f, 1.0f / BALLOON_STRETCH, 1.0f});
    balloon->textMesh = Label(label, "X1", 0.58f);
    auto* textRender = label->AddComponent<engine::MeshRenderer>();
    textRender->SetSharedMaterials({Paint(Rgba::White(), false, "BalloonLabel")});
    balloon->textRender = textRender;
    GameObject* gem = Shape("Gem", root.get(), engine::Primitives::Sphere(0.2f, 4), GEM, BALLOON_GEM_SPOT,
                            {1.0f, 1.3f, 1.0f}, true);
    gem->SetActive(false);
    balloon->model = gem;
    balloon->earnCoinFx = Burst("EarnCoinFx", root.get(), GOLD, BALLOON_GEM_SPOT);
    Box(root.get(), BALLOON_GATE, {0.0f, 0.5f, 0.0f});
    auto* pop = root->AddComponent<BalloonPop>();
    pop->balloon = body;
    pop->burst = Burst("PopFx", root.get(), BALLOON, {0.0f, BALLOON_HEIGHT, 0.0f});
    return Finish(std::move(root));
}

// --- obstacles ---

// One solid block.
Template MakeSimpleObstacle() {
    Template root = Root<SimpleObstacle>("SimpleObstacle").first;
    const Vec3 size{2.0f, BLOCK_HEIGHT, BLOCK_DEPTH};
    Shape("Block", root.get(), ArtHazard::UnitBox(size, HAZARD_BAND), HAZARD_PAINT,
          {0.0f, BLOCK_HEIGHT / 2, 0.0f}, size);
    Box(root.get(), size, {0.0f, BLOCK_HEIGHT / 2, 0.0f});
    return Finish(std::move(root));
}

// Three blocks across the road with a collider each on the element; `actives` decides which
// stand (Init builds one block per entry).
Template MakeBlockObstacle() {
    auto [root, wall] = Root<BlockObstacle>("BlockObstacle");
    const float width = WALL_WIDTH / 3.0f;
    const Vec3 size{width, BLOCK_HEIGHT, BLOCK_DEPTH};
    // Unit blocks scaled to their size: a level with more or fewer entries narrows them.
    const auto mesh = ArtHazard::UnitBox(size, HAZARD_BAND);
    for (int i = 0; i < 3; ++i) {
        const Vec3 at{(float(i) - 1.0f) * width, BLOCK_HEIGHT / 2, 0.0f};
        wall->blocks.emplace_back(Shape("Block", root.get(), mesh, HAZARD_PAINT, at, size));
        Box(root.get(), size, at);
    }
    // Designer default: the right lane is open.
    wall->actives = {true, true, false};
    return Finish(std::move(root));
}

// A post with a bar that turns about it.
Template MakeSpinObstacle() {
    auto [root, spin] = Root<SpinObstacle>("SpinObstacle");
    Shape("Post", root.get(), engine::Primitives::Cylinder(0.2f, 1.2f), STONE, {0.0f, 0.6f, 0.0f});
    // The bar is drawn and collides on the turning object itself: one transform less to
    // refresh per frame and bar.
    GameObject* move = Child("Move", root.get(), {0.0f, 0.6f, 0.0f});
    const Vec3 bar{SPIN_BAR_LENGTH, 0.4f, 0.4f};
    Draw(move, ArtHazard::Box(bar, bar.y), HAZARD_PAINT);
    Box(move, bar, Vec3::Zero());
    spin->move = move;
    spin->end = {0.0f, 360.0f, 0.0f}; // a full turn about the vertical
    spin->time = SPIN_TIME;
    return Finish(std::move(root));
}

// A block that walks from one side of the road to the other.
Template MakePatrolObstacle() {
    auto [root, patrol] = Root<PatrolObstacle>("PatrolObstacle");
    // The block is drawn and collides on the moving object itself, standing on its origin, so
    // that `start` and `end` are places on the road.
    GameObject* move = Child("Move", root.get());
    const Vec3 size{1.5f, 1.5f, 1.5f};
    Draw(move, ArtHazard::Box(size, HAZARD_BAND, true), HAZARD_PAINT);
    Box(move, size, {0.0f, 0.75f, 0.0f});
    patrol->move = move;
    patrol->start = {-PATROL_REACH, 0.0f, 0.0f};
    patrol->end = {PATROL_REACH, 0.0f, 0.0f};
    patrol->time = PATROL_TIME;
    return Finish(std::move(root));
}

// Three columns of 1 m crates, each column with its own collider; `heights` decides how many
// columns and how tall (Init stacks them).
Template MakeBoxObstacle() {
    auto [root, boxes] = Root<BoxObstacle>("BoxObstacle");
    const auto mesh = engine::Primitives::Box(Vec3::One());
    for (int i = 0; i < 3; ++i) {
        GameObject* column = Child("Column", root.get(), {(float(i) - 1.0f) * CRATE_SIZE, 0.0f, 0.0f});
        auto* stack = column->AddComponent<ColumnBox>();
        for (int k = 0; k < 3; ++k)
            Shape("Crate", column, mesh, CRATE, {0.0f, CRATE_SIZE * (float(k) + 0.5f), 0.0f},
                  Vec3::One() * CRATE_SIZE);
        stack->boxCollider = Box(column, Vec3::One() * CRATE_SIZE, {0.0f, CRATE_SIZE / 2, 0.0f});
        boxes->columns.emplace_back(stack);
    }
    boxes->heights = {1, 2, 3};
    return Finish(std::move(root));
}

// Four cubes across the road under one collider; `values` decides how many and their worth.
Template MakeCubeObstacle() {
    auto [root, cubes] = Root<CubeObstacle>("CubeObstacle");
    const auto mesh = engine::Primitives::Box(Vec3::One());
    constexpr int COUNT = 4;
    for (int i = 0; i < COUNT; ++i) {
        const Vec3 at{(float(i) - (COUNT - 1) / 2.0f) * CUBE_SIZE, CUBE_SIZE / 2, 0.0f};
        cubes->cubes.emplace_back(Shape("Cube", root.get(), mesh, COLOR_STEPS[size_t(i) % COLOR_STEPS.size()],
                                        at, Vec3::One() * CUBE_SIZE));
    }
    Box(root.get(), {CUBE_SIZE * COUNT, CUBE_SIZE, CUBE_SIZE}, {0.0f, CUBE_SIZE / 2, 0.0f});
    cubes->values = {1, 2, 1, 2};
    return Finish(std::move(root));
}

// Three numbered columns across the road under one collider; `values` decides how many
// columns (sharing the road's width) and their numbers.
Template MakeColorObstacle() {
    auto [root, wall] = Root<ColorObstacle>("ColorObstacle");
    const auto mesh = engine::Primitives::Box(Vec3::One());
    const float width = WALL_WIDTH / COLOR_COLUMNS;
    const Vec3 size{width, COLOR_HEIGHT, COLOR_DEPTH};
    for (int i = 0; i < COLOR_COLUMNS; ++i) {
        const Vec3 at{(float(i) - (COLOR_COLUMNS - 1) / 2.0f) * width, COLOR_HEIGHT / 2, 0.0f};
        GameObject* column = Shape("Column", root.get(), mesh, COLOR_STEPS[size_t(i)], at, size);
        column->AddComponent<ColorBlock>();
        wall->renderers.emplace_back(column->GetComponent<engine::MeshRenderer>());
        // The number rides on the front face of its column, undoing the column's stretch.
        GameObject* number = Child("Number", column, {0.0f, 0.0f, -0.5f - 0.02f});
        number->GetTransform().SetLocalScale({1.0f / size.x, 1.0f / size.y, 1.0f / size.z});
        wall->texts.emplace_back(Label(number, std::to_string(i + 1).c_str(), NUMBER_SIZE));
    }
    Box(root.get(), {WALL_WIDTH, COLOR_HEIGHT, COLOR_DEPTH}, {0.0f, COLOR_HEIGHT / 2, 0.0f});
    wall->colors = COLOR_STEPS;
    wall->values = {1, 2, 3};
    wall->breakFX = Burst("BreakFX", root.get(), Rgba::White());
    return Finish(std::move(root));
}

// A wall of six stones that breaks apart.
Template MakeBreakObstacle() {
    auto [root, wall] = Root<BreakObstacle>("BreakObstacle");
    const auto mesh = engine::Primitives::Box(Vec3::One());
    const Vec3 stone{1.0f, 0.75f, 0.6f};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i)
            wall->fragments.emplace_back(
                Shape("Fragment", root.get(), mesh, STONE,
                      {(float(i) - 1.0f) * stone.x, stone.y * (float(row) + 0.5f), 0.0f}, stone));
    Box(root.get(), {3.0f * stone.x, 2.0f * stone.y, stone.z}, {0.0f, stone.y, 0.0f});
    return Finish(std::move(root));
}

// A ramp pad.
Template MakeKicker() {
    auto [root, kicker] = Root<Kicker>("Kicker");
    GameObject* ramp = Shape("Ramp", root.get(), engine::Primitives::Box(Vec3::One()), PAD,
                             {0.0f, 0.2f, 0.0f}, {2.0f, 0.15f, 2.0f}, true);
    ramp->GetTransform().SetLocalRotation(Quat::Euler(-12.0f, 0.0f, 0.0f));
    kicker->model = ramp;
    Box(root.get(), {2.0f, 0.8f, 2.0f}, {0.0f, 0.4f, 0.0f});
    return Finish(std::move(root));
}

// A base plate with a spring top that shoots up.
Template MakeSprings() {
    auto [root, springs] = Root<Springs>("Springs");
    Shape("Base", root.get(), engine::Primitives::Cylinder(0.8f, 0.1f), IRON, {0.0f, 0.05f, 0.0f});
    GameObject* top = Child("Top", root.get(), {0.0f, 0.1f, 0.0f});
    Shape("Coil", top, engine::Primitives::Torus(0.5f, 0.08f), PAD, {0.0f, 0.05f, 0.0f}, Vec3::One(), true);
    Shape("Plate", top, engine::Primitives::Cylinder(0.7f, 0.08f), PAD, {0.0f, 0.15f, 0.0f}, Vec3::One(),
          true);
    springs->model = top;
    Box(root.get(), {1.6f, 0.8f, 1.6f}, {0.0f, 0.4f, 0.0f});
    return Finish(std::move(root));
}

// Two posts and a bar at knee height.
Template MakeHurdle() {
    auto [root, hurdle] = Root<Hurdle>("Hurdle");
    for (const float side : {-1.0f, 1.0f})
        Shape("Post", root.get(), engine::Primitives::Box({0.1f, 0.6f, 0.1f}), WING,
              {1.4f * side, 0.3f, 0.0f});
    Shape("Bar", root.get(), engine::Primitives::Box({2.9f, 0.15f, 0.1f}), WALL, {0.0f, 0.55f, 0.0f});
    hurdle->hitCollider = Box(root.get(), {3.0f, 0.7f, 0.4f}, {0.0f, 0.35f, 0.0f});
    return Finish(std::move(root));
}

// A pinwheel turning at the roadside: scenery, without a collider.
Template MakeSpinner() {
    auto [root, spinner] = Root<Spinner>("Spinner");
    Shape("Pole", root.get(), engine::Primitives::Cylinder(0.08f, 2.0f), WING, {0.0f, 1.0f, 0.0f});
    GameObject* move = Child("Move", root.get(), {0.0f, 2.0f, -0.1f});
    for (int i = 0; i < 4; ++i) {
        GameObject* blade = Child("Blade", move);
        blade->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f * float(i)));
        Shape("Sail", blade, engine::Primitives::Box({0.18f, 0.7f, 0.04f}), COLOR_STEPS[size_t(i)],
              {0.0f, 0.38f, 0.0f}, Vec3::One(), true);
    }
    spinner->move = move;
    spinner->end = {0.0f, 0.0f, 360.0f}; // a full turn in its own plane
    spinner->time = SPIN_TIME;
    return Finish(std::move(root));
}

// A big ramp that is only scenery: no collider.
Template MakeMegaKicker() {
    Template root = Root<MegaKicker>("MegaKicker").first;
    GameObject* ramp = Shape("Ramp", root.get(), engine::Primitives::Box(Vec3::One()), PAD,
                             {0.0f, 0.6f, 0.0f}, {5.0f, 0.3f, 5.0f}, true);
    ramp->GetTransform().SetLocalRotation(Quat::Euler(-15.0f, 0.0f, 0.0f));
    return Finish(std::move(root));
}

// A grey block standing in for an obstacle kind that does nothing yet.
Template MakeObstacle() {
    Template root = Root<Obstacle>("Obstacle").first;
    Shape("Placeholder", root.get(), engine::Primitives::Box({1.0f, 1.0f, 1.0f}), PLACEHOLDER,
          {0.0f, 0.5f, 0.0f});
    Box(root.get(), {1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.0f});
    return Finish(std::move(root));
}

struct KindBuilder {
    const char* name;
    Template (*build)();
};

constexpr KindBuilder BUILDERS[] = {
    {"BabyElement", MakeBaby},
    {"CoinElement", MakeCoin},
    {"KeyElement", MakeKey},
    {"Food", MakeFood},
    {"SpeedUp", MakeSpeedUp},
    {"WingsItem", MakeWings},
    {"Dumbbell", MakeDumbbell},
    {"Ball", MakeBall},
    {"Item", MakeItem},
    {"BonusCoinElement", MakeBonusCoin},
    {"SimpleObstacle", MakeSimpleObstacle},
    {"BlockObstacle", MakeBlockObstacle},
    {"SpinObstacle", MakeSpinObstacle},
    {"PatrolObstacle", MakePatrolObstacle},
    {"BoxObstacle", MakeBoxObstacle},
    {"CubeObstacle", MakeCubeObstacle},
    {"ColorObstacle", MakeColorObstacle},
    {"BreakObstacle", MakeBreakObstacle},
    {"Kicker", MakeKicker},
    {"Springs", MakeSprings},
    {"Hurdle", MakeHurdle},
    {"Spinner", MakeSpinner},
    {"MegaKicker", MakeMegaKicker},
    {"Obstacle", MakeObstacle},
};

} // namespace

void ElementTemplates::Register() {
    for (const KindBuilder& kind : BUILDERS) {
        const std::string name = kind.name;
        engine::Prefabs::Register(name, kind.build);
        // A level object is a copy of the prefab, built once on first use.
        LevelKinds::Register(name, LevelKindCategory::Element, [name]() -> Template {
            const GameObject* prefab = engine::Prefabs::Load(name);
            return prefab ? engine::CloneTemplate(*prefab) : nullptr;
        });
    }
}

std::unique_ptr<GameObject> ElementTemplates::Build(std::string_view kind) {
    for (const KindBuilder& k : BUILDERS)
        if (kind == k.name) return k.build();
    return nullptr;
}

const std::vector<std::string>& ElementTemplates::Kinds() {
    static const std::vector<std::string> NAMES = [] {
        std::vector<std::string> list;
        for (const KindBuilder& k : BUILDERS) list.emplace_back(k.name);
        return list;
    }();
    return NAMES;
}
