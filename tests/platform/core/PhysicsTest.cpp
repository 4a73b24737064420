// Physics queries: capsule and sphere overlaps against box, sphere and capsule colliders,
// layer masks, what takes part, the stable order and cached world shapes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/BoxCollider.h"
#include "platform/core/CapsuleCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Physics.h"
#include "platform/core/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Minus one has all 32 bits set, so the mask selects layers 0 to 31, including the one on the sign
// bit.
constexpr int ALL = -1;

// The helpers share one result list: each call of Found replaces what the previous query left
// there, so copy the names if two queries are to be compared.
class PhysicsTest : public testing_support::EngineFixture {
protected:
    // An object at `position` with a default-sized collider of type T on `layer`.
    template <class T>
    T* MakeCollider(const char* name, Vec3 position, int layer = 0, GameObject* parent = nullptr) {
        // Layer and position are set before the collider is added, so it starts out in its final
        // place. Under an inactive parent it does not register until that parent is shown.
        GameObject* go = Make(name, parent);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(position);
        return go->AddComponent<T>();
    }
    // Names of the colliders a capsule query finds, in the order it returns them.
    std::vector<std::string> Found(Vec3 p0, Vec3 p1, float radius, int mask = ALL) {
        // Names are read in result order without sorting, so tests that compare whole lists check
        // the order as well as the hits.
        Physics::OverlapCapsule(p0, p1, radius, mask, results);
        std::vector<std::string> names;
        for (Collider* c : results) names.push_back(c->GetGameObject()->Name());
        return names;
    }

    std::vector<Collider*> results;
};

// --- shape pairs -------------------------------------------------------------------------------

struct ShapeCase {
    // One query against one collider. The cases are built before the fixture has set up a test, so
    // each carries a function that adds its collider later instead of a pointer to one.
    const char* name;
    std::function<void(GameObject&)> shape; // adds and places the collider
    Vec3 p0, p1;                            // the query capsule
    float radius;
    bool overlaps;
};

// WithParamInterface adds GetParam to the existing fixture, so the parameterised cases can use
// Make and Found as the plain tests do.
class PhysicsShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsShapeTest, CapsuleQueryAgainstEachShape) {
    const ShapeCase& c = GetParam();
    GameObject* go = Make("target");
    c.shape(*go);
    // The target's collider is the one the test adds, so the expected count is one or zero.
    // Comparing the size also catches a collider reported twice.
    EXPECT_EQ(Found(c.p0, c.p1, c.radius).size(), c.overlaps ? 1u : 0u) << c.name;
}

// The target has no parent, so its local scale is also its world scale. Angles are in degrees, and
// the defaults leave the object unturned and at unit scale.
void Place(GameObject& go, Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::One()) {
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetRotation(Quat::Euler(euler));
    go.GetTransform().SetLocalScale(scale);
}

// Callers name T themselves, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
std::function<void(GameObject&)> Shape(Vec3 position, std::function<void(T&)> setup, Vec3 euler = {},
                                       Vec3 scale = Vec3::One()) {
    // Everything is captured by value because the returned function runs long after the arguments
    // are gone.
    return [=](GameObject& go) {
        Place(go, position, euler, scale);
        // The setup runs on a collider that is already attached, so the query must see a shape
        // changed after the component was added.
        setup(*go.AddComponent<T>());
    };
}

// Size is the full edge length: a box at x = 3 with size 2 has its near face at x = 2, which a
// query of radius 2 around the y axis just touches.
std::function<void(GameObject&)> Box(Vec3 position, Vec3 size, Vec3 euler = {}, Vec3 scale = Vec3::One()) {
    return Shape<BoxCollider>(
        position, [size](BoxCollider& b) { b.SetSize(size); }, euler, scale);
}
// No rotation is offered, since turning a sphere centred on its object changes nothing.
std::function<void(GameObject&)> Sphere(Vec3 position, float radius, Vec3 scale = Vec3::One()) {
    return Shape<SphereCollider>(
        position, [radius](SphereCollider& s) { s.SetRadius(radius); }, {}, scale);
}
// Height includes both round ends, and direction 0 lies along x, 1 along y. With radius 0.5 and
// height 4 the inner segment reaches 1.5 each way from the centre, so an upright capsule at y =
// 3.5 has its lower segment end at y = 2.
std::function<void(GameObject&)> Capsule(Vec3 position, float radius, float height, int direction,
                                         Vec3 euler = {}) {
    return Shape<CapsuleCollider>(
        position,
        [=](CapsuleCollider& c) {
            c.SetRadius(radius);
            c.SetHeight(height);
            c.SetDirection(direction);
        },
        euler);
}

// The query is mostly the head's capsule: an upright segment from the ground to 1 m up.
constexpr Vec3 FOOT{0, 0, 0};
// These are the ends of the inner segment, and the radius reaches beyond them: with radius 1 the
// query extends up to y = 2. Passing the same point twice makes it a sphere.
constexpr Vec3 TOP{0, 1, 0};

// Many cases come in pairs just either side of contact, and exact touching counts as overlap.
// Scaling a 0.5 sphere by 3 gives radius 1.5, and 1.5 + 0.51 covers the 2 m gap. The unit box
// turned 45 degrees has its edge 0.707 from its centre, so at x = 1.2 it comes within 0.493. A
// capsule of height 0.2 and radius 0.5 is shorter than its own ends and counts as a sphere of
// radius 0.5. Tests are named by index because GoogleTest does not accept spaces in parameter
// names.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsShapeTest,
    ::testing::Values(
        // Sphere: 2 m from the segment's side, radii 1.5 + 0.5.
        ShapeCase{"sphere touching", Sphere({2, 0.5f, 0}, 0.5f), FOOT, TOP, 1.5f, true},
        ShapeCase{"sphere just apart", Sphere({2, 0.5f, 0}, 0.5f), FOOT, TOP, 1.49f, false},
        ShapeCase{"sphere beyond the top end", Sphere({0, 2.5f, 0}, 0.5f), FOOT, TOP, 1.0f, true},
        ShapeCase{"sphere beyond the top end, apart", Sphere({0, 2.52f, 0}, 0.5f), FOOT, TOP, 1.0f, false},
        ShapeCase{"sphere radius grows with the largest scale", Sphere({2, 0.5f, 0}, 0.5f, {1, 3, 1}), FOOT,
                  TOP, 0.51f, true},
        ShapeCase{"sphere against a sphere query", Sphere({3, 0, 0}, 1.0f), FOOT, FOOT, 2.0f, true},
        ShapeCase{"sphere query just apart", Sphere({3, 0, 0}, 1.0f), FOOT, FOOT, 1.99f, false},
        // Box: faces, edges, corners, rotation and scale.
        ShapeCase{"box face touching", Box({3, 0.5f, 0}, {2, 2, 2}), FOOT, TOP, 2.0f, true},
        ShapeCase{"box face just apart", Box({3, 0.5f, 0}, {2, 2, 2}), FOOT, TOP, 1.99f, false},
        ShapeCase{"box above the top end", Box({0, 2, 0}, {1, 1, 1}), FOOT, TOP, 0.5f, true},
        ShapeCase{"box above the top end, apart", Box({0, 2.01f, 0}, {1, 1, 1}), FOOT, TOP, 0.5f, false},
        ShapeCase{"box edge off the segment's end", Box({1, 2, 0}, {1, 1, 1}), FOOT, TOP, 0.7072f,
                  true}, // the edge at (0.5, 1.5) is 0.7071 from the top point
        ShapeCase{"box edge off the segment's end, apart", Box({1, 2, 0}, {1, 1, 1}), FOOT, TOP, 0.70f,
                  false},
        ShapeCase{"box turned 45 degrees reaches with its edge", Box({1.2f, 0.5f, 0}, {1, 1, 1}, {0, 45, 0}),
                  FOOT, TOP, 0.5f, true},
        ShapeCase{"same box unturned stays apart", Box({1.2f, 0.5f, 0}, {1, 1, 1}), FOOT, TOP, 0.5f, false},
        ShapeCase{"box stretched by its object's scale", Box({3, 0.5f, 0}, {1, 1, 1}, {}, {4, 1, 1}), FOOT,
                  TOP, 1.0f, true},
        ShapeCase{"stretched box just apart", Box({3, 0.5f, 0}, {1, 1, 1}, {}, {4, 1, 1}), FOOT, TOP, 0.99f,
                  false},
        ShapeCase{"segment passing through a box",
                  Box({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}),
                  {-5, 0.5f, 0},
                  {5, 0.5f, 0},
                  0.01f,
                  true},
        // The line x + y = 3 passes the box's edge at (1, 1) 0.7071 away, at (1.5, 1.5).
        ShapeCase{"slanted segment passing a box edge",
                  Box({0, 0, 0}, {2, 2, 2}),
                  {3, 0, 0},
                  {0, 3, 0},
                  0.70f,
                  false},
        ShapeCase{"slanted segment touching a box edge",
                  Box({0, 0, 0}, {2, 2, 2}),
                  {3, 0, 0},
                  {0, 3, 0},
                  0.7072f,
                  true},
        // Capsule: parallel, crossing, and laid down by its direction or its object's rotation.
        ShapeCase{"parallel capsule touching", Capsule({1, 0.5f, 0}, 0.5f, 2, 1), FOOT, TOP, 0.5f, true},
        ShapeCase{"parallel capsule just apart", Capsule({1, 0.5f, 0}, 0.5f, 2, 1), FOOT, TOP, 0.49f, false},
        ShapeCase{"crossing capsule along x", Capsule({0, 3, 0}, 0.5f, 4, 0), FOOT, TOP, 1.5f, true},
        ShapeCase{"crossing capsule along x, apart", Capsule({0, 3, 0}, 0.5f, 4, 0), FOOT, TOP, 1.49f, false},
        // Upright it would reach (1.56 from the top point); laid along x it is 2.5 up and away.
        ShapeCase{"capsule laid down by its rotation no longer reaching",
                  Capsule({1.2f, 3.5f, 0}, 0.5f, 4, 1, {0, 0, 90}), FOOT, TOP, 1.2f, false},
        ShapeCase{"the same capsule upright", Capsule({1.2f, 3.5f, 0}, 0.5f, 4, 1), FOOT, TOP, 1.2f, true},
        ShapeCase{"laid capsule reaching over", Capsule({1.5f, 2, 0}, 0.5f, 4, 1, {0, 0, 90}), FOOT, TOP,
                  0.5f, true},
        ShapeCase{"short capsule is a sphere", Capsule({2, 0.5f, 0}, 0.5f, 0.2f, 1), FOOT, TOP, 1.5f, true}),
    [](const auto& info) { return std::to_string(info.index); });

// --- what takes part ---------------------------------------------------------------------------

TEST_F(PhysicsTest, LayerMaskSelectsByTheObjectsLayer) {
    // All three share one place on the query's segment, so the mask alone decides which are found.
    MakeCollider<BoxCollider>("element", {0, 0.5f, 0}, 10);
    MakeCollider<SphereCollider>("interface", {0, 0.5f, 0}, 5);
    MakeCollider<SphereCollider>("top layer", {0, 0.5f, 0}, 31);
    EXPECT_EQ(Found(FOOT, TOP, 0.3f, 1 << 10), (std::vector<std::string>{"element"}));
    // The result follows registration, not layer number: layer 10 comes before layer 5.
    EXPECT_EQ(Found(FOOT, TOP, 0.3f, (1 << 10) | (1 << 5)),
              (std::vector<std::string>{"element", "interface"}));
    // The shift is done unsigned and then converted, which gives a negative mask. A check such as
    // "mask greater than zero" in the query would lose this layer.
    EXPECT_EQ(Found(FOOT, TOP, 0.3f, int(1u << 31)), (std::vector<std::string>{"top layer"}));
    EXPECT_TRUE(Found(FOOT, TOP, 0.3f, 0).empty());
    EXPECT_TRUE(Found(FOOT, TOP, 0.3f, 1 << 3).empty());
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreIgnoredAndKeepTheirPlaceWhenBack) {
    // Each collider is centred on the query's segment, so one missing from the result was left out
    // for its state, not its position.
    BoxCollider* a = MakeCollider<BoxCollider>("a", {0, 0.5f, 0});
    GameObject* parent = Make("parent");
    MakeCollider<SphereCollider>("b", {0, 0.5f, 0}, 0, parent);
    MakeCollider<CapsuleCollider>("c", {0, 0.5f, 0});
    EXPECT_EQ(Found(FOOT, TOP, 0.3f), (std::vector<std::string>{"a", "b", "c"}));

    // Two ways of dropping out are tried together: a is disabled itself, while b is hidden through
    // its parent.
    a->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(Found(FOOT, TOP, 0.3f), (std::vector<std::string>{"c"}));

    // Back on, each stands where it first registered, not at the end.
    parent->SetActive(true);
    // Coming back after b, a would be listed behind it if enabling registered it afresh.
    a->SetEnabled(true);
    EXPECT_EQ(Found(FOOT, TOP, 0.3f), (std::vector<std::string>{"a", "b", "c"}));

    // Destroy takes effect at the end of the frame, so a step has to run before the object is
    // expected to be gone.
    Destroy(a->GetGameObject());
    Step();
    EXPECT_EQ(Found(FOOT, TOP, 0.3f), (std::vector<std::string>{"b", "c"}));
    // The sphere query returns its count and applies the same rules about what takes part, so b
    // and c remain.
    ASSERT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, ALL, results), 2);
}

TEST_F(PhysicsTest, OrderIsTheOrderOfFirstRegistrationWhateverTheHierarchy) {
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    // Created before the others but last in the expected order, because its registration waits for
    // the parent to be shown.
    MakeCollider<BoxCollider>("late", {0, 0.5f, 0}, 0, hidden); // registers when shown
    MakeCollider<BoxCollider>("first", {0, 0.5f, 0});
    GameObject* root = Make("root");
    MakeCollider<BoxCollider>("second", {0, 0.5f, 0}, 0, root);
    root->SetSiblingIndex(0); // hierarchy order does not matter
    hidden->SetActive(true);
    // Repeating the query shows that running it does not disturb the order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Found(FOOT, TOP, 0.3f), (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(PhysicsTest, AMovedObjectIsFoundAtItsNewPlace) {
    GameObject* parent = Make("parent");
    BoxCollider* box = MakeCollider<BoxCollider>("box", {10, 0.5f, 0}, 0, parent);
    // Querying before the move gives a cached world shape the chance to exist. Without this call a
    // cache that is not refreshed by the move could go unnoticed.
    EXPECT_TRUE(Found(FOOT, TOP, 0.5f).empty());
    box->GetTransform().SetPosition({0, 0.5f, 0});
    EXPECT_EQ(Found(FOOT, TOP, 0.5f).size(), 1u);
    // Moving a parent moves the cached world shape too.
    parent->GetTransform().SetPosition({0, 0, 5});
    // The parent moved 5 along z and took the box from z = 0 to z = 5, out of reach of a query of
    // radius 0.5 at the origin.
    EXPECT_TRUE(Found(FOOT, TOP, 0.5f).empty());
    EXPECT_EQ(Found({0, 0, 5}, {0, 1, 5}, 0.5f).size(), 1u);
    // So does a change of the shape itself.
    box->SetSize({1, 1, 12});
    // A depth of 12 reaches 6 each way from z = 5, so the box spans -1 to 11 and covers the origin
    // again.
    EXPECT_EQ(Found(FOOT, TOP, 0.5f).size(), 1u);
    // The centre is an offset from the object: z becomes 5 + 20 = 25, and the box now spans 19 to
    // 31.
    box->SetCenter({0, 0, 20});
    EXPECT_TRUE(Found(FOOT, TOP, 0.5f).empty());
}

TEST_F(PhysicsTest, ResultsAreClearedFirstAndTheirStorageIsReused) {
    MakeCollider<SphereCollider>("s", {0, 0.5f, 0});
    // Five null entries stand in for an earlier result. If the query appended instead of clearing,
    // the size would be 6 and not 1.
    results.assign(5, nullptr);
    results.reserve(16);
    // Taken after the reserve, which may itself move the storage. With room for 16, one result
    // gives the query no need to reallocate.
    const Collider* const* storage = results.data();
    EXPECT_EQ(Physics::OverlapCapsule(FOOT, TOP, 0.3f, ALL, results), 1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(results.data(), storage);
    // A query that finds nothing must still clear the list, or the previous hit would look like a
    // result.
    EXPECT_EQ(Physics::OverlapCapsule({50, 0, 0}, {50, 1, 0}, 0.3f, ALL, results), 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(PhysicsTest, CopiedCollidersKeepTheirShapeAndRegisterOnTheirOwn) {
    auto templ = GameObject::CreateTemplate("template");
    BoxCollider* original = templ->AddComponent<BoxCollider>();
    // Size 4 about a centre at x = 2 spans 0 to 4 from the object. A copy that fell back to a
    // small default box around its origin would be missed by the query near x = 4.
    original->SetSize({4, 1, 1});
    original->SetCenter({2, 0, 0});
    EXPECT_TRUE(Found({2, 0, 0}, {2, 0, 0}, 0.1f).empty()); // a template takes no part
    GameObject* copy = Instantiate(*templ);
    copy->GetTransform().SetPosition({0, 0.5f, 0});
    // The copy keeps the template's name. The original still lies at the origin and its top face
    // reaches y = 0.5, so if it took part the name would appear twice.
    EXPECT_EQ(Found({3.9f, 0.5f, 0}, {3.9f, 0.5f, 0}, 0.05f), (std::vector<std::string>{"template"}));
    // The query's near side is at 4.15, past the box's end at 4, so together with the hit at 3.9
    // this pins down the copied size and centre.
    EXPECT_TRUE(Found({4.2f, 0.5f, 0}, {4.2f, 0.5f, 0}, 0.05f).empty());
}

} // namespace
