// The pointer over the interface: hit testing through groups, and button clicks from the
// primary pointer and from touches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace engine;

namespace {

// At the default 540 x 960 window the canvas scale is 0.5: the window centre is (270, 480).
constexpr Vec2 CENTRE{270, 480};
constexpr Vec2 AWAY{270, 100};

class UiInputTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = UiFactory::CreateButton("Play", root, "PLAY", Rgba::White(), {0, 0}, {400, 160},
                                         [this] { ++clicks; });
        Step();
    }

    // One frame with the primary pointer held (or not) at a point.
    void Pointer(bool held, Vec2 at) {
        backend->SetPointer(held, at);
        Step();
    }
    void Touches(std::vector<Touch> touches) {
        backend->SetTouches(std::move(touches));
        Step();
    }

    UiButton* button = nullptr;
    int clicks = 0;
};

TEST_F(UiInputTest, GroupsBlockOrLetThroughTheirSubtreeWhateverTheirAlpha) {
    struct Case {
        const char* name;
        float outerAlpha;
        bool outerBlocks;
        bool innerBlocks;
        bool over;
    };
    const Case cases[] = {
        {"invisible group that blocks still catches the pointer", 0.0f, true, true, true},
        {"visible group that lets through", 1.0f, false, true, false},
        {"inner group lets through", 1.0f, true, false, false},
        {"both block", 0.5f, true, true, true},
    };
    GameObject* outer = UiFactory::CreateStretched("Outer", root)->GetGameObject();
    GameObject* inner = UiFactory::CreateStretched("Inner", outer)->GetGameObject();
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    UiFactory::CreateImage("Panel", inner, UiShape::RoundedRectangle, Rgba::White(), {0, -300}, {200, 200});
    Step();
    const Vec2 onPanel{270, 480 - 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outerGroup->alpha = c.outerAlpha;
        outerGroup->blocksRaycasts = c.outerBlocks;
        innerGroup->blocksRaycasts = c.innerBlocks;
        EXPECT_EQ(Layer().IsOverControl(onPanel), c.over);
        // The input state asks the layer.
        EXPECT_EQ(Input::State().IsOverControl(onPanel), c.over);
    }
}

TEST_F(UiInputTest, OnlyActiveRaycastTargetsCountAsControls) {
    UiImage* backdrop =
        UiFactory::CreateImage("Backdrop", root, UiShape::Rectangle, Rgba::Black(), {0, -300}, {300, 100});
    UiText* caption = UiFactory::CreateText("Caption", root, "LEVEL 7", 60, {0, 300}, {400, 100});
    Step();
    const Vec2 onBackdrop{270, 330};
    const Vec2 onCaption{270, 630};
    EXPECT_TRUE(Layer().IsOverControl(onBackdrop));
    EXPECT_FALSE(Layer().IsOverControl(onCaption)); // labels let taps through by default
    EXPECT_TRUE(Layer().IsOverControl(CENTRE));     // the button
    EXPECT_FALSE(Layer().IsOverControl(AWAY));

    backdrop->raycastTarget = false;
    caption->raycastTarget = true;
    EXPECT_FALSE(Layer().IsOverControl(onBackdrop));
    EXPECT_TRUE(Layer().IsOverControl(onCaption));

    button->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Layer().IsOverControl(CENTRE));
    button->GetGameObject()->SetActive(true);
    // Popping in from scale 0: nothing to hit yet.
    button->GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(Layer().IsOverControl(CENTRE));
}

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    Pointer(true, CENTRE);
    EXPECT_EQ(clicks, 0); // not on the press
    EXPECT_TRUE(button->IsPressed());
    Pointer(false, CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    // Released elsewhere: no click, and the pressed look goes while the pointer is off it.
    Pointer(true, CENTRE);
    Pointer(true, AWAY);
    EXPECT_FALSE(button->IsPressed());
    Pointer(false, AWAY);
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere and released over it: no click either.
    Pointer(true, AWAY);
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    EXPECT_EQ(clicks, 1);

    // A press and release inside one frame is a click: held for that frame, released (and so
    // clicked) at the next.
    bool once = false;
    backend->SetInputScript([&once](InputState& in) {
        if (once) return;
        once = true;
        in.SetMouseButton(0, true);
        in.SetMouseButton(0, false);
    });
    Pointer(false, CENTRE);
    EXPECT_TRUE(button->IsPressed());
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, DisabledButtonsIgnoreClicks) {
    struct Case {
        const char* name;
        void (*disable)(UiButton&);
        void (*enable)(UiButton&);
    };
    const Case cases[] = {
        {"own flag", [](UiButton& b) { b.interactable = false; }, [](UiButton& b) { b.interactable = true; }},
        {"group above",
         [](UiButton& b) { b.GetGameObject()->Parent()->AddComponent<CanvasGroup>()->interactable = false; },
         [](UiButton& b) { Destroy(b.GetGameObject()->Parent()->GetComponent<CanvasGroup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.disable(*button);
        EXPECT_FALSE(button->IsInteractable());
        // Still a control under the pointer: a tap on a greyed button does not reach the road.
        EXPECT_TRUE(Layer().IsOverControl(CENTRE));
        Pointer(true, CENTRE);
        EXPECT_FALSE(button->IsPressed());
        Pointer(false, CENTRE);
        button->Click();
        EXPECT_EQ(clicks, 0);
        c.enable(*button);
        Step();
        Pointer(true, CENTRE);
        Pointer(false, CENTRE);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
}

TEST_F(UiInputTest, TheTopmostControlTakesThePress) {
    // A panel drawn over the button (a later sibling) takes the press.
    UiFactory::CreateImage("Cover", root, UiShape::Rectangle, Rgba(0, 0, 0, 0.5f), {0, 0}, {1080, 400});
    Step();
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    EXPECT_EQ(clicks, 0);
    // Its label does not: the press goes to the button the label belongs to.
    Destroy(root->FindChild("Cover"));
    button->GetGameObject()->FindChild("Label")->GetComponent<UiText>()->raycastTarget = true;
    Step();
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TouchesClickOnceEvenWhenTheBackendAlsoReportsThePointer) {
    Touches({{3, CENTRE, TouchPhase::Began}});
    EXPECT_TRUE(button->IsPressed());
    Touches({{3, CENTRE, TouchPhase::Ended}});
    EXPECT_EQ(clicks, 1);
    // The same lift reported again is not a second tap.
    Touches({{3, CENTRE, TouchPhase::Ended}});
    Touches({});
    EXPECT_EQ(clicks, 1);

    // A finger that vanishes from the list was lifted where it was last seen.
    Touches({{4, CENTRE, TouchPhase::Began}});
    Touches({});
    EXPECT_EQ(clicks, 2);

    // Cancelled by the system: no click.
    Touches({{5, CENTRE, TouchPhase::Began}});
    Touches({{5, CENTRE, TouchPhase::Canceled}});
    Touches({});
    EXPECT_EQ(clicks, 2);

    // A phone backend reports the first touch as the primary pointer as well.
    backend->SetPointer(true, CENTRE);
    Touches({{6, CENTRE, TouchPhase::Began}});
    backend->SetPointer(false, CENTRE);
    Touches({{6, CENTRE, TouchPhase::Ended}});
    Touches({});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiInputTest, AScreenIsHitWhereItWillBeDrawnOnTheFrameItLoads) {
    SceneManager::AddToBuildList("Home", [](Scene&) {
        Canvas* home = UiFactory::CreateCanvas("Home", 1);
        UiFactory::CreateImage("NoAds", home->GetGameObject(), UiShape::Circle, Rgba::White(), {-60, -60},
                               {100, 100}, {1, 1});
    });
    SceneManager::LoadScene("Home", LoadSceneMode::Additive);
    // Top-right corner, 60 units in: (540 - 30, 960 - 30) pixels, before any frame has run.
    EXPECT_TRUE(Layer().IsOverControl({510, 930}));
    EXPECT_FALSE(Layer().IsOverControl({30, 30}));
}

TEST_F(UiInputTest, AnActionMayDestroyItsOwnButton) {
    button->onClick = [this] {
        ++clicks;
        Destroy(button->GetGameObject());
    };
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root->FindChild("Play"), nullptr);
    EXPECT_FALSE(Layer().IsOverControl(CENTRE));
}

TEST_F(UiInputTest, TheClickHookRunsBeforeEachPointerClickUnlessTheButtonOptsOut) {
    std::vector<std::string> order;
    button->onClick = [&order] { order.push_back("action"); };
    Layer().SetClickHook(
        [&order](UiButton& clicked) { order.push_back("hook:" + clicked.GetGameObject()->Name()); });
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    EXPECT_EQ(order, (std::vector<std::string>{"hook:Play", "action"}));

    // A click from code is not a press of the interface: no hook.
    order.clear();
    button->Click();
    EXPECT_EQ(order, (std::vector<std::string>{"action"}));

    // A button with its own click sound leaves the hook out.
    order.clear();
    button->sharedClick = false;
    Pointer(true, CENTRE);
    Pointer(false, CENTRE);
    EXPECT_EQ(order, (std::vector<std::string>{"action"}));

    // A press that is not a click (released elsewhere) runs neither.
    order.clear();
    button->sharedClick = true;
    Pointer(true, CENTRE);
    Pointer(false, AWAY);
    EXPECT_TRUE(order.empty());
    Layer().SetClickHook({});
}

} // namespace
