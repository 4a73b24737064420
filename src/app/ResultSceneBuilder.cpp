#include "app/ResultSceneBuilder.h"

#include "app/ScreenWidgets.h"
#include "art/core/ArtPrimitives.h"
#include "art/core/UiPalette.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "rules/GameConstanst.h"
#include "run/CollectAnimation.h"
#include "screens/ResultScene.h"
#include "screens/ScreenAnchor.h"
#include "screens/ScreenModelCamera.h"
#include "services/Andriod_Sharing.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;
using engine::Vec3;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

constexpr Rgba GEM{0.35f, 0.85f, 1.0f, 1.0f};
constexpr float TITLE_Y = ScreenWidgets::TITLE_Y;
constexpr float GEMS_Y = 250.0f;
constexpr Vec2 PROGRESS_AT{0.0f, -70.0f};
constexpr Vec2 PROGRESS_SIZE{520.0f, 460.0f};
// The skin stands 1 m = 330 units, its feet low in the frame.
constexpr float MODEL_METRE = 330.0f;
constexpr float MODEL_FEET_Y = -160.0f;
constexpr Vec2 X_GEM_AT{0.0f, -400.0f};
constexpr Vec2 X_GEM_SIZE{600.0f, 160.0f};
// The plain collect pops in to 1.5 times this size.
constexpr Vec2 GEM_BUTTON_AT{0.0f, -590.0f};
constexpr Vec2 GEM_BUTTON_SIZE{300.0f, 84.0f};
constexpr Vec2 REPLAY_AT{-225.0f, -790.0f};
constexpr Vec2 SKIP_AT{225.0f, -790.0f};
constexpr Vec2 SMALL_BUTTON{410.0f, 120.0f};
// A won run's share, where a lost run has its retry and skip.
constexpr Vec2 SHARE_AT{0.0f, -790.0f};
constexpr Vec2 SHARE_SIZE{400.0f, 120.0f};
// The flying gems: their own little world far below the game, 16 units of it across the
// window's height, seen through an orthographic camera.
constexpr Vec3 GEM_WORLD{0.0f, -5000.0f, 0.0f};
constexpr float GEM_VIEW_HALF_HEIGHT = 8.0f;
constexpr float GEM_VIEW_DISTANCE = 10.0f;
constexpr float GEM_SIZE = 0.35f;
constexpr float GEM_BURST = 2.0f;
constexpr int GEM_COUNT = 10;

GameObject* Title(GameObject* group, const char* text) {
    return ScreenWidgets::Label("Title", group, text, 120.0f, {0.0f, TITLE_Y}, ScreenWidgets::TITLE_BOX)
        ->GetGameObject();
}

// After a win: a cheer under three stars.
GameObject* BuildWinGroup(GameObject* canvas) {
    GameObject* group = ScreenWidgets::Group("WinGroup", canvas);
    ScreenWidgets::PopIn(Title(group, "LEVEL COMPLETE!"), 0.0f);
    // Over the title and left of the gem counter on every phone shape.
    for (int i = 0; i < 3; ++i) {
        engine::UiImage* star = UiFactory::CreateIcon(
            "Star", group, "star", {float(i - 1) * 130.0f, TITLE_Y + (i == 1 ? 160.0f : 140.0f)},
            i == 1 ? Vec2{120.0f, 120.0f} : Vec2{96.0f, 96.0f});
        star->color = UiPalette::STAR;
        ScreenWidgets::PopIn(star->GetGameObject(), 0.15f * float(i + 1));
    }
    // A won level is worth telling: the invitation to the game, through the share sheet.
    auto* sharing = group->AddComponent<Andriod_Sharing>();
    const engine::Ref<Andriod_Sharing> share = sharing;
    engine::UiButton* button =
        ScreenWidgets::Button("Share", group, "SHARE", ScreenAction::Choose, SHARE_AT, SHARE_SIZE, [share] {
            if (Andriod_Sharing* s = share.Get()) s->OnAndroid_TextSharing_Click();
        });
    ScreenWidgets::PopIn(button->GetGameObject(), 0.8f);
    return group;
}

// After a loss: a consoling word, another go, or a skip through an advert.
GameObject* BuildLoseGroup(GameObject* canvas, ResultScene& screen) {
    GameObject* group = ScreenWidgets::Group("LoseGroup", canvas);
    ScreenWidgets::PopIn(Title(group, "SO CLOSE!"), 0.0f);
    ScreenWidgets::Label("Subtitle", group, "Every baby counts. Try again!", 48.0f, {0.0f, TITLE_Y - 110.0f},
                         {960.0f, 70.0f});
    engine::Ref<ResultScene> self = &screen;
    engine::UiButton* replay = ScreenWidgets::Button("Replay", group, "RETRY", ScreenAction::Collect,
                                                     REPLAY_AT, SMALL_BUTTON, [self] {
                                                         if (self) self->OnReplayClicked();
                                                     });
    engine::UiButton* skip = ScreenWidgets::Button("SkipLevel", group, "SKIP LEVEL", ScreenAction::Advert,
                                                   SKIP_AT, SMALL_BUTTON, [self] {
                                                       if (self) self->OnSkipLevelClicked();
                                                   });
    ScreenWidgets::PopIn(replay->GetGameObject(), 0.6f);
    ScreenWidgets::PopIn(skip->GetGameObject(), 0.8f);
    return group;
}

// The run's gems, big, with the burst shown as they are collected.
void BuildGems(GameObject* canvas, ResultScene& screen) {
    GameObject* row =
        UiFactory::CreateRect("Gems", canvas, {0.0f, GEMS_Y}, {600.0f, 140.0f})->GetGameObject();
    UiFactory::CreateIcon("GemIcon", row, "gem", {-120.0f, 0.0f}, {130.0f, 130.0f});
    screen.gemText = ScreenWidgets::Label("GemText", row, "0", 120.0f, {80.0f, 0.0f}, {300.0f, 140.0f});
    GameObject* fx = UiFactory::CreateRect("GemFX", row, {0.0f, 0.0f}, {600.0f, 160.0f})->GetGameObject();
    for (int i = 0; i < 6; ++i) {
        const float x = float(i % 3 - 1) * 230.0f;
        const float y = i < 3 ? 110.0f : -110.0f;
        engine::UiImage* spark =
            UiFactory::CreateIcon("Spark", fx, i % 2 ? "star" : "gem", {x, y}, {70.0f, 70.0f});
        spark->raycastTarget = false;
        spark->color = i % 2 ? UiPalette::STAR : Rgba::White();
    }
    screen.gemFX = fx;
}

// The skin in progress, filling up: panel > frame > slot for the model, and the percent.
void BuildSkinProgress(GameObject* canvas, ResultScene& screen) {
    engine::UiImage* panel = UiFactory::CreateImage("SkinProgress", canvas, engine::UiShape::RoundedRectangle,
                                                    UiPalette::GLASS_PANEL, PROGRESS_AT, PROGRESS_SIZE);
    panel->cornerRadius = 48.0f;
    GameObject* frame =
        UiFactory::CreateRect("ModelFrame", panel->GetGameObject(), {0.0f, 20.0f}, {400.0f, 400.0f})
            ->GetGameObject();
    ScreenWidgets::ModelSlot("Model", frame, {0.0f, MODEL_FEET_Y}, MODEL_METRE);
    screen.percentText =
        ScreenWidgets::Label("Percent", panel->GetGameObject(), "", 76.0f, {0.0f, -180.0f}, {480.0f, 100.0f});
    screen.skinProgress = panel->GetGameObject();
}

// The two collect buttons: five-fold through an advert, and the plain one that comes later.
void BuildCollectButtons(GameObject* canvas, ResultScene& screen) {
    engine::Ref<ResultScene> self = &screen;
    engine::UiButton* x5 =
        ScreenWidgets::Button("XGemButton", canvas, "", ScreenAction::Advert, X_GEM_AT, X_GEM_SIZE, [self] {
            if (self) self->OnXGemClicked();
        });
    GameObject* face = x5->GetGameObject();
    screen.xGemText = ScreenWidgets::Label("XGemText", face, "0", 76.0f, {10.0f, 0.0f}, {280.0f, 110.0f});
    UiFactory::CreateIcon("GemIcon", face, "gem", {190.0f, 0.0f}, {90.0f, 90.0f})->raycastTarget = false;
    ScreenWidgets::PopIn(face, 0.5f);
    screen.xGemButton = x5;
    screen.gemButton = ScreenWidgets::Button("GemButton", canvas, "COLLECT", ScreenAction::Collect,
                                             GEM_BUTTON_AT, GEM_BUTTON_SIZE, [self] {
                                                 if (self) self->OnCloseClicked();
                                             });
}

// The burst of gems flying from the run's gems to the counter: 3D gems on the interface
// layer, in a world of their own with a camera of its own.
void BuildGemBurst(ResultScene& screen, GameObject* from, GameObject* to) {
    GameObject* world = GameObject::Create("GemBurstWorld");
    world->GetTransform().SetPosition(GEM_WORLD);
    GameObject* view = GameObject::Create("GemCamera", world);
    view->GetTransform().SetLocalPosition({0.0f, 0.0f, -GEM_VIEW_DISTANCE});
    auto* camera = view->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = GEM_VIEW_HALF_HEIGHT;
    view->AddComponent<ScreenModelCamera>()->fitToPixels = false;

    auto anchorTo = [camera](GameObject* object, GameObject* follow) {
        auto* anchor = object->AddComponent<ScreenAnchor>();
        anchor->follow = follow;
        anchor->camera = camera;
        anchor->distance = GEM_VIEW_DISTANCE;
    };
    GameObject* target = GameObject::Create("GemTarget", world);
    anchorTo(target, to);
    GameObject* burst = GameObject::Create("GemBurst", world);
    anchorTo(burst, from);
    GameObject* gem =
        ArtPrimitives::AddShape("Gem", burst, ArtPrimitives::Sphere(GEM_SIZE, 2, 6), GEM, Vec3::Zero());
    gem->GetComponent<engine::MeshRenderer>()->GetMaterial()->emission = Rgba(0.15f, 0.35f, 0.45f, 1.0f);
    gem->SetLayer(GameConstanst::UILayer);
    auto* animation = burst->AddComponent<CollectAnimation>();
    animation->target = target;
    animation->amount = GEM_COUNT;
    animation->radius = GEM_BURST;
    screen.collectAnimation = animation;
}

} // namespace

void ResultSceneBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = ScreenWidgets::Canvas("ResultCanvas", UiPalette::RESULT_BACKDROP);
    auto* screen = canvas->AddComponent<ResultScene>();
    const ScreenGemCounter counter = ScreenWidgets::GemCounter(canvas);
    screen->globalGemText = counter.count;
    screen->winGroup = BuildWinGroup(canvas);
    screen->loseGroup = BuildLoseGroup(canvas, *screen);
    BuildGems(canvas, *screen);
    BuildSkinProgress(canvas, *screen);
    BuildCollectButtons(canvas, *screen);
    ScreenWidgets::ModelCamera();
    BuildGemBurst(*screen, screen->gemText->GetGameObject(), counter.icon->GetGameObject());
}
