/*
 * Assembles the whole reward screen in one pass: canvas and RewardSkin component first, then
 * title, halo and stars, an empty slot for the model, two buttons and the models' camera. The
 * component is handed the gem text and the slot as they are made, and both buttons call back into
 * it. Staggered pop-in delays set the order in which the pieces appear.
 */
#include "app/RewardSkinBuilder.h"

#include "app/ScreenWidgets.h"
#include "art/core/UiPalette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/RewardSkin.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

// The skin stands 1 m = 480 units on a soft halo.
constexpr float MODEL_METRE = 480.0f;
// A model 1 m tall reaches from here up to y = 180, inside the halo, which spans -440 to 280.
constexpr Vec2 MODEL_FEET{0.0f, -300.0f};
constexpr Vec2 HALO_AT{0.0f, -80.0f};
constexpr Vec2 CLAIM_AT{0.0f, -520.0f};
constexpr Vec2 CLAIM_SIZE{620.0f, 170.0f};
// The claim button ends at y = -605 and this one begins at -670, so 65 units separate them.
constexpr Vec2 SKIP_AT{0.0f, -720.0f};
constexpr Vec2 SKIP_SIZE{380.0f, 100.0f};
// "No thanks" comes in a moment after the claim.
constexpr float SKIP_DELAY = 1.5f;

} // namespace

void RewardSkinBuilder::Build(engine::Scene& /*scene*/) {
    GameObject* canvas = ScreenWidgets::Canvas("RewardSkinCanvas", UiPalette::REWARD_BACKDROP);
    auto* screen = canvas->AddComponent<RewardSkin>();
    screen->globalGemText = ScreenWidgets::GemCounter(canvas).count;

    ScreenWidgets::PopIn(ScreenWidgets::Label("Title", canvas, "NEW SKIN!", 120.0f,
                                              {0.0f, ScreenWidgets::TITLE_Y}, ScreenWidgets::TITLE_BOX)
                             ->GetGameObject(),
                         0.0f);
    ScreenWidgets::Label("Subtitle", canvas, "Dress every baby of the snake", 54.0f,
                         {0.0f, ScreenWidgets::TITLE_Y - 110.0f}, {960.0f, 80.0f});
    engine::UiImage* halo = UiFactory::CreateImage("Halo", canvas, engine::UiShape::Circle, UiPalette::HALO,
                                                   HALO_AT, {720.0f, 720.0f});
    halo->raycastTarget = false;
    ScreenWidgets::PopIn(halo->GetGameObject(), 0.1f);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side and i < 2 the upper row: (-300, 180), (300, 180), (-300,
        // -260), (300, -260).
        const Vec2 at{i % 2 ? 300.0f : -300.0f, i < 2 ? 180.0f : -260.0f};
        engine::UiImage* star = UiFactory::CreateIcon("Star", canvas, "star", at, {90.0f, 90.0f});
        star->color = UiPalette::STAR;
        ScreenWidgets::PopIn(star->GetGameObject(), 0.3f + 0.1f * float(i));
    }
    screen->skinWraper = ScreenWidgets::ModelSlot("SkinWraper", canvas, MODEL_FEET, MODEL_METRE);

    // Both callbacks keep a copy of this Ref and test it, so a click that finds it empty does
    // nothing.
    const engine::Ref<RewardSkin> self = screen;
    engine::UiButton* claim =
        ScreenWidgets::Button("Claim", canvas, "CLAIM", ScreenAction::Advert, CLAIM_AT, CLAIM_SIZE, [self] {
            if (self) self->OnClaimClick();
        });
    ScreenWidgets::PopIn(claim->GetGameObject(), 0.4f);
    engine::UiButton* skip =
        ScreenWidgets::Button("Skip", canvas, "NO THANKS", ScreenAction::Skip, SKIP_AT, SKIP_SIZE, [self] {
            if (self) self->OnSkipClick();
        });
    // The button exists from the start at scale zero and is full size after 1.5 + 0.35 = 1.85
    // seconds.
    ScreenWidgets::PopIn(skip->GetGameObject(), SKIP_DELAY);
    ScreenWidgets::ModelCamera();
}
