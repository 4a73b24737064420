/*
 * Checks a material's named properties, transparency and equality, then how mesh renderers share
 * materials. SharedMaterial returns what a slot holds; GetMaterial first replaces a shared
 * material in the slot with a private copy and then keeps returning that copy, so writes through
 * it do not reach other renderers. The last tests cover which renderers are listed for drawing and
 * how materials are read from JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/FieldJson.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Rgba;

namespace {

// A missing float reads as 0, just as a stored 0 would, so HasFloat is the way to tell them apart.
// Setting a name again replaces its value and adds no second entry.
TEST(Material, FloatPropertiesByName) {
    Material m;
    EXPECT_FALSE(m.HasFloat("_FillAmount"));
    EXPECT_EQ(0.0f, m.GetFloat("_FillAmount"));
    m.SetFloat("_FillAmount", 1.0f);
    m.SetFloat("_FillAmount", -0.6f);
    EXPECT_TRUE(m.HasFloat("_FillAmount"));
    EXPECT_FLOAT_EQ(-0.6f, m.GetFloat("_FillAmount"));
    EXPECT_EQ(1u, m.Floats().size());
}

// Two names are routed to the plain fields, and other names are kept by name. A name that was
// never set reads as black.
TEST(Material, NamedColoursReachTheColourAndEmissionFields) {
    Material m;
    m.SetColor("_Color", {1, 0, 0, 0.5f});
    m.SetColor("_EmissionColor", {0, 0.2f, 0, 1});
    m.SetColor("_Tint", {0, 0, 1, 1});
    EXPECT_EQ(Rgba(1, 0, 0, 0.5f), m.color);
    EXPECT_EQ(Rgba(0, 0.2f, 0, 1), m.emission);
    EXPECT_EQ(Rgba(0, 0, 1, 1), m.GetColor("_Tint"));
    EXPECT_EQ(Rgba::Black(), m.GetColor("_Missing"));
}

TEST(Material, TransparentWhenAlphaBelowOneOrForced) {
    Material m(Rgba::White());
    EXPECT_FALSE(m.IsTransparent());
    m.color.a = 0.99f;
    EXPECT_TRUE(m.IsTransparent());
    m.color.a = 1.0f;
    m.transparent = true;
    EXPECT_TRUE(m.IsTransparent());
}

TEST(Material, EqualityIgnoresTheOrderPropertiesWereSetIn) {
    Material a, b;
    a.SetFloat("_A", 1);
    a.SetFloat("_B", 2);
    b.SetFloat("_B", 2);
    b.SetFloat("_A", 1);
    EXPECT_TRUE(a == b);
    b.SetFloat("_A", 1.5f);
    EXPECT_FALSE(a == b);
    // Puts the floats back to equal, so that doubleSided is the only difference left.
    b.SetFloat("_A", 1);
    b.doubleSided = true;
    EXPECT_FALSE(a == b);
}

class RendererTest : public testing_support::EngineFixture {
protected:
    // A null material is allowed; some tests use it to start without one.
    MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> shared) {
        GameObject* go = Make(name);
        go->AddComponent<engine::MeshFilter>();
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
};

TEST_F(RendererTest, GetMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>(Rgba(0, 1, 0, 1), "green");
    MeshRenderer* a = MakeRenderer("a", shared);
    MeshRenderer* b = MakeRenderer("b", shared);

    auto own = a->GetMaterial();
    own->color = Rgba(1, 0, 0, 1);
    // Compares pointers: the slot now holds a different object, with the name and other values
    // copied over.
    EXPECT_NE(shared, own);
    EXPECT_EQ(own, a->GetMaterial()); // the same copy from now on
    EXPECT_EQ(own, a->SharedMaterial());
    EXPECT_EQ(Rgba(0, 1, 0, 1), shared->color);
    EXPECT_EQ(shared, b->SharedMaterial());
    EXPECT_EQ("green", own->name);

    // Setting a shared material again gives the slot back to sharing.
    a->SetSharedMaterial(shared);
    // A fresh copy is made; the earlier one is not picked up again. The test still holds the
    // earlier one, so its address cannot be reused and the comparison means something.
    EXPECT_NE(own, a->GetMaterial());
}

TEST_F(RendererTest, EachSlotGetsItsOwnCopy) {
    auto first = std::make_shared<Material>(Rgba(1, 1, 1, 1));
    auto second = std::make_shared<Material>(Rgba(0, 0, 0, 1));
    MeshRenderer* r = MakeRenderer("balloon", first);
    // Setting slot 1 extends the list. GetMaterial(1) then copies that slot alone, and slot 0
    // keeps the very object it was given.
    r->SetSharedMaterial(second, 1);
    r->GetMaterial(1)->color.a = 0.3f;
    EXPECT_EQ(first, r->SharedMaterial(0));
    EXPECT_FLOAT_EQ(1.0f, second->color.a);
    EXPECT_FLOAT_EQ(0.3f, r->SharedMaterial(1)->color.a);
    // Past the last slot there is nothing to copy, and unlike slot zero none is made up.
    EXPECT_EQ(nullptr, r->GetMaterial(2));
}

TEST_F(RendererTest, RendererWithoutMaterialsMakesAWhiteOneForSlotZero) {
    MeshRenderer* r = MakeRenderer("bare", nullptr);
    auto m = r->GetMaterial();
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(Rgba::White(), m->color);
    GameObject* empty = Make("empty");
    // This renderer was never given a material, not even a null one, so GetMaterial has to add the
    // slot as well.
    auto* r2 = empty->AddComponent<MeshRenderer>();
    EXPECT_NE(nullptr, r2->GetMaterial(0));
    EXPECT_EQ(1u, r2->MaterialCount());
}

// A copied follower shares the leader's materials until it changes its own, and changing
// the copy's never shows on the leader (even when the leader had its own copy first).
TEST_F(RendererTest, TemplateCopySharesThenCopiesOnWrite) {
    auto shared = std::make_shared<Material>(Rgba(0, 0, 1, 1));
    MeshRenderer* leader = MakeRenderer("leader", shared);
    leader->GetMaterial()->color = Rgba(1, 1, 0, 1);

    GameObject* copyObject = engine::Instantiate(*leader->GetGameObject());
    auto* copy = copyObject->GetComponent<MeshRenderer>();
    // The copy holds the leader's private material as a shared one. Ownership must not be carried
    // over with it, or the write below would change the leader too.
    EXPECT_EQ(leader->SharedMaterial(), copy->SharedMaterial());
    copy->GetMaterial()->color = Rgba(0, 0, 0, 1);
    EXPECT_EQ(Rgba(1, 1, 0, 1), leader->SharedMaterial()->color);
    EXPECT_EQ(Rgba(0, 0, 0, 1), copy->SharedMaterial()->color);
}

TEST_F(RendererTest, OnlyActiveEnabledRenderersAreListedForDrawing) {
    MeshRenderer* r = MakeRenderer("r", nullptr);
    // Held by reference, so the checks below see the list change without fetching it again.
    const auto& live = engine::RenderWorld::Get().renderers.Items();
    EXPECT_EQ(1u, live.size());
    r->SetEnabled(false);
    EXPECT_TRUE(live.empty());
    r->SetEnabled(true);
    r->GetGameObject()->SetActive(false);
    EXPECT_TRUE(live.empty());
    r->GetGameObject()->SetActive(true);
    EXPECT_EQ(1u, live.size());
    // Unlisted at once, with no frame stepped in between.
    engine::DestroyImmediate(r->GetGameObject());
    EXPECT_TRUE(live.empty());
}

TEST_F(RendererTest, LevelFilesDescribeMaterialsButNotMeshes) {
    MeshRenderer* r = MakeRenderer("road", nullptr);
    std::string error;
    // A colour may be a hex string or an array of numbers. The alpha of 0.5 is what makes the
    // walls transparent, and the null keeps its place as an empty slot, so the count is three.
    const auto json = engine::Json::parse(R"({"materials": [
        {"name": "surface", "color": "#DDDDDD"},
        {"name": "walls", "color": [0.2, 0.2, 0.3, 0.5], "doubleSided": true, "floats": {"_FillAmount": 0.25}},
        null]})");
    ASSERT_TRUE(engine::LoadFields(*r, json, error)) << error;
    ASSERT_EQ(3u, r->MaterialCount());
    EXPECT_EQ("surface", r->SharedMaterial(0)->name);
    EXPECT_TRUE(r->SharedMaterial(1)->IsTransparent());
    EXPECT_TRUE(r->SharedMaterial(1)->doubleSided);
    EXPECT_FLOAT_EQ(0.25f, r->SharedMaterial(1)->GetFloat("_FillAmount"));
    EXPECT_EQ(nullptr, r->SharedMaterial(2));

    auto* filter = r->GetComponent<engine::MeshFilter>();
    EXPECT_FALSE(engine::LoadFields(*filter, engine::Json::parse(R"({"sharedMesh": {}})"), error));
    // The error has to name the refused field, so whoever wrote the level file can find it.
    EXPECT_NE(std::string::npos, error.find("sharedMesh")) << error;
}

} // namespace
