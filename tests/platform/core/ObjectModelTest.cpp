// The scene graph: hierarchy order, lifecycle order, deferred destroy with absent handles, and
// template copies whose references point into the copy.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records its lifecycle calls as "<object>.<call>".
class Recorder : public ComponentT<Recorder> {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { g_calls.push_back(GetGameObject()->Name() + "." + what); }
};

// A component with designer fields, one of them pointing into its own tree.
class Follower : public ComponentT<Follower> {
public:
    float distance = 1;
    std::vector<int> values;
    Ref<GameObject> model;
    Ref<Follower> other;
    int runtimeCounter = 0; // not a designer field: not copied

    void Fields(FieldVisitor& v) override {
        v("distance", distance);
        v("values", values);
        v("model", model);
        v("other", other);
    }
};

class ObjectModelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};

std::vector<std::string> Names(const std::vector<Recorder*>& rs) {
    std::vector<std::string> out;
    for (auto* r : rs) out.push_back(r->GetGameObject()->Name());
    return out;
}

TEST_F(ObjectModelTest, ChildrenQueriesWalkDepthFirstParentsBeforeChildren) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    Make("a1", a);
    GameObject* a2 = Make("a2", a);
    GameObject* b = Make("b", root);
    for (GameObject* o : {root, a, a->Child(0), a2, b}) o->AddComponent<Recorder>();

    EXPECT_EQ(Names(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));

    a2->SetActive(false);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_EQ(a2->GetComponentInParent<Recorder>()->GetGameObject(), a2);
}

TEST_F(ObjectModelTest, LifecycleRunsAwakeEnableStartUpdateInOrder) {
    GameObject* o = Make("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    Step(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.Update"}));

    g_calls.clear();
    o->SetActive(false);
    Step();
    o->SetActive(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.OnDisable", "o.OnEnable", "o.Update"}));
}

TEST_F(ObjectModelTest, InactiveObjectIsAwokenOnlyWhenFirstShown) {
    GameObject* parent = Make("p");
    parent->SetActive(false);
    GameObject* child = Make("c", parent);
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectModelTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAbsent) {
    GameObject* o = Make("o");
    GameObject* child = Make("child", o);
    Recorder* r = child->AddComponent<Recorder>();
    Ref<GameObject> ref(o);
    Ref<Recorder> compRef(r);
    Step();
    g_calls.clear();

    Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(ObjectModelTest, TemplateCopyRedirectsReferencesIntoTheCopy) {
    auto leader = GameObject::CreateTemplate("leader");
    GameObject* model = GameObject::Create("model", leader.get());
    GameObject* outside = Make("outside");
    auto* f = leader->AddComponent<Follower>();
    f->distance = 2.5f;
    f->values = {1, 2, 3};
    f->model = model;
    f->other = outside->AddComponent<Follower>();
    f->runtimeCounter = 7;

    GameObject* copy = Instantiate(*leader, nullptr);
    auto* cf = copy->GetComponent<Follower>();
    ASSERT_NE(cf, nullptr);
    EXPECT_FLOAT_EQ(cf->distance, 2.5f);
    EXPECT_EQ(cf->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cf->model.Get(), copy->Child(0)) << "points at its own model, not the template's";
    EXPECT_NE(cf->model.Get(), model);
    EXPECT_EQ(cf->other.Get(), outside->GetComponent<Follower>()) << "references outside the tree stay";
    EXPECT_EQ(cf->runtimeCounter, 0) << "run-time state starts fresh";
}

TEST_F(ObjectModelTest, CopyOfACopyPointsAtItsOwnModel) {
    GameObject* leader = Make("leader");
    GameObject* model = Make("model", leader);
    leader->AddComponent<Follower>()->model = model;
    GameObject* first = Instantiate(*leader, nullptr);
    GameObject* second = Instantiate(*first, nullptr);
    EXPECT_EQ(second->GetComponent<Follower>()->model.Get(), second->Child(0));
}

TEST_F(ObjectModelTest, ActiveInHierarchyFollowsEveryChangeAboveAnObject) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", root);
    GameObject* leaf = GameObject::Create("leaf", middle);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Recorder* onLeaf = leaf->AddComponent<Recorder>();
    const auto expect = [&](bool middleActive, bool leafActive) {
        EXPECT_EQ(middle->ActiveInHierarchy(), middleActive);
        EXPECT_EQ(leaf->ActiveInHierarchy(), leafActive);
        EXPECT_EQ(onLeaf->IsActiveAndEnabled(), leafActive);
    };
    expect(true, true);
    root->SetActive(false); // two levels up
    expect(false, false);
    leaf->SetActive(false); // hidden under a hidden parent: shown again only with both
    root->SetActive(true);
    expect(true, false);
    leaf->SetActive(true);
    expect(true, true);
    middle->SetParent(hidden); // under an inactive object, the whole branch
    expect(false, false);
    middle->SetParent(nullptr); // a root of the scene again
    expect(true, true);
    GameObject* born = GameObject::Create("born", hidden); // made under an inactive object
    EXPECT_FALSE(born->ActiveInHierarchy());
    // A copy of an inactive branch is inactive below its root, and follows its own root.
    GameObject* copy = Instantiate(*hidden);
    ASSERT_NE(copy, nullptr);
    GameObject* copiedBorn = copy->FindChild("born", false);
    ASSERT_NE(copiedBorn, nullptr);
    EXPECT_FALSE(copiedBorn->ActiveInHierarchy());
    copy->SetActive(true);
    EXPECT_TRUE(copiedBorn->ActiveInHierarchy());
    EXPECT_FALSE(born->ActiveInHierarchy()); // the original stays as it was
}

// Records only the frames' calls, as "<object>".
class Ticker : public ComponentT<Ticker> {
public:
    void Update() override { g_calls.push_back(GetGameObject()->Name()); }
};

// The engine lists the components it calls once and keeps the list while nothing changes:
// every kind of change has to reach the next frame's calls, in hierarchy order.
TEST_F(ObjectModelTest, EachFrameCallsFollowEveryChangeOfTheTree) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root);
    GameObject* b = Make("b", root);
    GameObject* b1 = Make("b1", b);
    GameObject* hidden = Make("hidden");
    hidden->SetActive(false);
    for (GameObject* o : {root, a, b, b1, hidden}) o->AddComponent<Ticker>();
    auto model = GameObject::CreateTemplate("copy");
    GameObject::Create("copy1", model.get())->AddComponent<Ticker>();
    model->AddComponent<Ticker>();
    GameObject* copy = nullptr;

    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> calls; // the very next frame's, in order
    };
    const std::vector<Case> cases = {
        {"none", [] {}, {"root", "a", "b", "b1"}},
        {"a parent hidden", [&] { b->SetActive(false); }, {"root", "a"}},
        {"a parent shown", [&] { b->SetActive(true); }, {"root", "a", "b", "b1"}},
        {"a component disabled", [&] { a->GetComponent<Ticker>()->SetEnabled(false); }, {"root", "b", "b1"}},
        {"enabled again", [&] { a->GetComponent<Ticker>()->SetEnabled(true); }, {"root", "a", "b", "b1"}},
        {"siblings reordered", [&] { a->SetSiblingIndex(1); }, {"root", "b", "b1", "a"}},
        {"moved under another parent", [&] { b1->SetParent(a); }, {"root", "b", "a", "b1"}},
        {"moved under a hidden object", [&] { b1->SetParent(hidden); }, {"root", "b", "a"}},
        {"moved out as a root", [&] { b1->SetParent(nullptr); }, {"root", "b", "a", "b1"}},
        {"an object made",
         [&] { Make("made", a)->AddComponent<Ticker>(); },
         {"root", "b", "a", "made", "b1"}},
        {"a hidden object shown",
         [&] { hidden->SetActive(true); },
         {"root", "b", "a", "made", "hidden", "b1"}},
        {"destroyed (calls stop before the end of the frame)",
         [&] { Destroy(a); },
         {"root", "b", "hidden", "b1"}},
        {"a component destroyed", [&] { Destroy(b->GetComponent<Ticker>()); }, {"root", "hidden", "b1"}},
        {"nothing after it went", [] {}, {"root", "hidden", "b1"}},
        {"a copy made", [&] { copy = Instantiate(*model, root); }, {"root", "copy", "copy1", "hidden", "b1"}},
        {"destroyed at once", [&] { DestroyImmediate(copy); }, {"root", "hidden", "b1"}},
        {"a scene made",
         [&] {
             SceneManager::CreateScene("Other", 7);
             Make("elsewhere")->AddComponent<Ticker>();
         },
         {"root", "hidden", "b1", "elsewhere"}},
        {"that scene unloaded", [&] { SceneManager::UnloadSceneAsync(7); }, {"root", "hidden", "b1"}},
        {"kept over loads", [&] { DontDestroyOnLoad(b1); }, {"b1", "root", "hidden"}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        c.make();
        Step();
        EXPECT_EQ(g_calls, c.calls) << "after: " << c.change;
    }
}

// Does what it is given in its Update: the first of the frame's calls in the tests below.
class Switcher : public ComponentT<Switcher> {
public:
    std::function<void()> act;
    void Update() override {
        if (act) act();
        act = nullptr;
    }
};

// A branch shown or hidden (or a component enabled or disabled) during a frame gets the calls
// it would get from a list taken at the start of that frame, whether the engine lists again or
// keeps its list: one shown there waits for the next frame (its Start too), one active there
// keeps its turn if shown again in time.
TEST_F(ObjectModelTest, ABranchShownOrHiddenDuringAFrameIsCalledAsItWasAtTheFrameStart) {
    enum class Before { Active, HiddenAfterListing, NeverShown };
    struct Case {
        const char* change;
        Before before;
        std::vector<bool> shown; // calls on the branch, in order, before its turn
        std::vector<std::string> thatFrame, nextFrame;
    };
    const std::vector<Case> cases = {
        {"shown", Before::HiddenAfterListing, {true}, {}, {"later.Update"}},
        {"shown for the first time", Before::NeverShown, {true}, {}, {"later.Start", "later.Update"}},
        {"hidden", Before::Active, {false}, {}, {}},
        {"hidden and shown again", Before::Active, {false, true}, {"later.Update"}, {"later.Update"}},
        {"shown and hidden", Before::HiddenAfterListing, {true, false}, {}, {}},
        {"shown, hidden and shown", Before::HiddenAfterListing, {true, false, true}, {}, {"later.Update"}},
        {"shown, hidden and shown for the first time",
         Before::NeverShown,
         {true, false, true},
         {},
         {"later.Start", "later.Update"}},
    };
    // Only the frame calls: the branch's OnEnable and OnDisable come at once.
    const auto frameCalls = [] {
        std::vector<std::string> out;
        for (const std::string& call : g_calls)
            if (call.ends_with(".Start") || call.ends_with(".Update")) out.push_back(call);
        g_calls.clear();
        return out;
    };
    for (const Case& c : cases) {
        for (const bool listedAgain : {false, true}) {
            for (const bool byComponent : {false, true}) {
                SCOPED_TRACE(std::string(c.change) + (listedAgain ? ", listed again" : ", list kept") +
                             (byComponent ? ", the component enabled or disabled" : ", the object"));
                GameObject* first = Make("first");
                auto* switcher = first->AddComponent<Switcher>();
                GameObject* later = Make("later");
                Recorder* recorder = later->AddComponent<Recorder>();
                const auto show = [&](bool shown) {
                    if (byComponent)
                        recorder->SetEnabled(shown);
                    else
                        later->SetActive(shown);
                };
                if (c.before == Before::NeverShown) show(false);
                Step();
                if (c.before == Before::HiddenAfterListing) show(false);
                Step();
                g_calls.clear();
                GameObject* made = nullptr;
                switcher->act = [&] {
                    if (listedAgain) made = Make("made"); // lists again from the next frame on
                    for (bool shown : c.shown) show(shown);
                };
                Step();
                EXPECT_EQ(frameCalls(), c.thatFrame);
                Step();
                EXPECT_EQ(frameCalls(), c.nextFrame);
                DestroyImmediate(first);
                DestroyImmediate(later);
                DestroyImmediate(made);
            }
        }
    }
}

// The frame calls go only to classes with an Update: one inherited through ComponentT's base
// counts as the class's own.
TEST_F(ObjectModelTest, AnUpdateInheritedFromABaseClassIsCalledEachFrame) {
    class Quiet : public ComponentT<Quiet> {};
    class FromTicker : public ComponentT<FromTicker, Ticker> {};
    GameObject* o = Make("o");
    o->AddComponent<Quiet>();
    o->AddComponent<FromTicker>();
    o->AddComponent<Ticker>();
    EXPECT_FALSE(o->GetComponent<Quiet>()->HasOwnUpdate());
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o", "o", "o", "o"}));
}

TEST_F(ObjectModelTest, WorldTransformsFollowTheParents) {
    GameObject* p = Make("p");
    GameObject* c = Make("c", p);
    c->GetTransform().SetLocalPosition({0, 0, 1});
    p->GetTransform().SetPosition({1, 2, 3});
    p->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    const Vec3 w = c->GetTransform().Position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);

    c->SetParent(nullptr, true);
    const Vec3 kept = c->GetTransform().Position();
    EXPECT_NEAR(kept.x, 2, 1e-5);
    EXPECT_NEAR(kept.z, 3, 1e-5);
}

} // namespace
