// Elements on a road: offsets through groups, clamping to the road, negative offsets, the
// order of Init against the road's own initialisation, and the editor's re-placement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/GroupElement.h"
#include "track/GroupPath.h"
#include "track/TrackTestKinds.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using RoadCreator::GroupPath;
using track_test::MakeElement;
using track_test::MakeRoad;
using track_test::ProbeElement;

namespace {

// Where a template puts an element that the road does not place.
const Vec3 DESIGNER_PLACE{7, 7, 7};

class ElementPlacementTest : public testing_support::EngineFixture {
protected:
    // 41 samples from the origin to 20 m ahead, turned so that the road runs along world +x:
    // Length 20.5, and part time u is at x = 20 u.
    void SetUp() override {
        EngineFixture::SetUp();
        road = MakeRoad("Road", {{0, 0, 0}, {0, 0, 20}});
        road->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    }

    // World x of the road at a Position.
    static float XAt(float position) { return std::min(position / 20.5f, 1.0f) * 20.0f; }

    GroupElement* Group(const char* name, float position, GameObject* parent) {
        return MakeElement<GroupElement>(name, position, parent);
    }

    ProbeElement* Probe(const char* name, float position, GameObject* parent) {
        ProbeElement* e = MakeElement(name, position, parent);
        e->GetTransform().SetPosition(DESIGNER_PLACE);
        return e;
    }

    GroupPath* road = nullptr;
};

struct OffsetCase {
    const char* name;
    float expectedPosition; // the element's Position once linked to its groups
    bool placed;
};

class ElementOffsets : public ElementPlacementTest, public testing::WithParamInterface<OffsetCase> {
protected:
    // One element named after each case, in the shapes the cases describe.
    void Build() {
        GameObject* roadObject = road->GetGameObject();
        Probe("Direct", 5, roadObject);
        GroupElement* group = Group("Group10", 10, roadObject);
        Probe("InGroup", 3, group->GetGameObject());
        GameObject* plain = Make("Plain", group->GetGameObject());
        Probe("BehindPlainObject", 3, plain);
        GroupElement* inner = Group("Group10+5", 5, group->GetGameObject());
        Probe("InNestedGroups", 2, inner->GetGameObject());
        Probe("Negative", -1, roadObject);
        GroupElement* negative = Group("GroupMinus5", -5, roadObject);
        Probe("InNegativeGroup", 8, negative->GetGameObject());
        Probe("PastTheEnd", 40, roadObject);
    }
};

TEST_P(ElementOffsets, PlacedAtTheirPositionAlongTheRoad) {
    const OffsetCase& c = GetParam();
    Build();
    road->Init();
    const GameObject* object = road->GetGameObject()->FindChild(c.name);
    ASSERT_NE(object, nullptr);
    const auto* e = object->GetComponent<ProbeElement>();
    EXPECT_FLOAT_EQ(e->Position(), c.expectedPosition);
    const engine::Transform& t = e->GetTransform();
    if (!c.placed) {
        EXPECT_PRED_FORMAT3(VecNear, t.Position(), DESIGNER_PLACE, 1e-5f);
        return;
    }
    EXPECT_PRED_FORMAT3(VecNear, t.Position(), Vec3(XAt(c.expectedPosition), 0, 0), 1e-4f);
    // Facing along the road, up along its normal.
    EXPECT_PRED_FORMAT3(VecNear, t.Forward(), Vec3(1, 0, 0), 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, t.Up(), Vec3(0, 1, 0), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementOffsets,
    testing::Values(OffsetCase{"Direct", 5, true}, OffsetCase{"InGroup", 13, true},
                    // Only a group on the direct parent counts.
                    OffsetCase{"BehindPlainObject", 3, true}, OffsetCase{"InNestedGroups", 17, true},
                    OffsetCase{"Negative", -1, false},
                    // The group does not record itself, but its child adds its negative offset.
                    OffsetCase{"InNegativeGroup", 3, true},
                    // Clamped to the end of the road.
                    OffsetCase{"PastTheEnd", 40, true}),
    [](const testing::TestParamInfo<OffsetCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(ElementPlacementTest, GroupWithANegativeOffsetStaysWhereTheDesignerPutIt) {
    GroupElement* group = Group("Group", -5, road->GetGameObject());
    group->GetTransform().SetPosition(DESIGNER_PLACE);
    road->Init();
    EXPECT_PRED_FORMAT3(VecNear, group->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
}

TEST_F(ElementPlacementTest, GetLengthIsThePositionOfTheLastElementBelowTheGroup) {
    GroupElement* alone = Group("Alone", 7, road->GetGameObject());
    GroupElement* group = Group("Group", 10, road->GetGameObject());
    Probe("A", 9, group->GetGameObject());
    GroupElement* inner = Group("Inner", 2, group->GetGameObject());
    Probe("B", 1, inner->GetGameObject());
    Probe("C", 4, group->GetGameObject());
    road->Init();
    // A group whose only element is itself answers its own Position.
    EXPECT_FLOAT_EQ(alone->GetLength(), 7);
    // Not the largest offset: the last in hierarchy order (C at 10 + 4), absolute on the road.
    EXPECT_FLOAT_EQ(group->GetLength(), 14);
    EXPECT_FLOAT_EQ(inner->GetLength(), 13);
}

TEST_F(ElementPlacementTest, ElementsInitOnceInHierarchyOrderBeforeTheRoadIsInitialised) {
    GroupElement* group = Group("Group", 10, road->GetGameObject());
    ProbeElement* first = Probe("First", 1, group->GetGameObject());
    ProbeElement* second = Probe("Second", 2, road->GetGameObject());
    road->Init();
    ASSERT_EQ(road->Elements().size(), 3u);
    EXPECT_EQ(road->Elements()[0].Get(), group);
    EXPECT_EQ(road->Elements()[1].Get(), first);
    EXPECT_EQ(road->Elements()[2].Get(), second);
    for (ProbeElement* e : {first, second}) {
        EXPECT_EQ(e->initCount, 1);
        EXPECT_FALSE(e->roadInitializedDuringInit);
    }
    EXPECT_TRUE(road->Initialized());
}

TEST_F(ElementPlacementTest, HiddenElementsAreNeitherPlacedNorInitialised) {
    ProbeElement* hidden = Probe("Hidden", 5, road->GetGameObject());
    hidden->GetGameObject()->SetActive(false);
    road->Init();
    EXPECT_TRUE(road->Elements().empty());
    EXPECT_EQ(hidden->initCount, 0);
    EXPECT_PRED_FORMAT3(VecNear, hidden->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
}

// On a road that the editor rebuilt (already initialised), UpdatePosition places an element
// whenever its offset differs from the one of its last placement (0.001 at first).
TEST_F(ElementPlacementTest, UpdatePositionOnABuiltRoadSkipsAnUnchangedOffset) {
    ProbeElement* atStartValue = Probe("AtStartValue", 0.001f, road->GetGameObject());
    ProbeElement* moved = Probe("Moved", 2, road->GetGameObject());
    road->InitEditor();
    for (ProbeElement* e : {atStartValue, moved}) e->GetTransform().SetPosition(DESIGNER_PLACE);

    atStartValue->UpdatePosition();
    EXPECT_PRED_FORMAT3(VecNear, atStartValue->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
    moved->UpdatePosition();
    EXPECT_PRED_FORMAT3(VecNear, moved->GetTransform().Position(), Vec3(XAt(2), 0, 0), 1e-4f);

    moved->GetTransform().SetPosition(DESIGNER_PLACE);
    moved->UpdatePosition();
    EXPECT_PRED_FORMAT3(VecNear, moved->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
    moved->SetPosition(12);
    moved->UpdatePosition();
    EXPECT_PRED_FORMAT3(VecNear, moved->GetTransform().Position(), Vec3(XAt(12), 0, 0), 1e-4f);
}

TEST_F(ElementPlacementTest, WithoutARoadUpdatePositionDoesNothing) {
    ProbeElement* loose = Probe("Loose", 3, nullptr);
    loose->UpdatePosition();
    EXPECT_FLOAT_EQ(loose->Position(), 3);
    EXPECT_PRED_FORMAT3(VecNear, loose->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
}

TEST_F(ElementPlacementTest, ARoadWithoutLengthPlacesNothing) {
    road->points = {{0, 0, 0}};
    ProbeElement* e = Probe("E", 3, road->GetGameObject());
    road->Init();
    EXPECT_PRED_FORMAT3(VecNear, e->GetTransform().Position(), DESIGNER_PLACE, 1e-5f);
    EXPECT_TRUE(road->Elements().empty());
}

} // namespace
