#pragma once
// A "+1" or "-1" over the snake: it pops in with an overshoot, rises and fades out, with a
// dark shadow behind it so it reads over any scenery. It starts over each time it is shown:
// the snake's pool shows the same few copies again and again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/TextMesh.h"

class ArtPopUp : public engine::ComponentT<ArtPopUp> {
public:
    // Back to the start of the pop: small, at rest height, opaque.
    void OnEnable() override;
    // Grows, rises and fades.
    void Update() override;
    // Seconds since it was shown.
    float Age() const { return age; }

    void Fields(engine::FieldVisitor& v) override;

    // The label and its shadow (a darker copy just behind it), moved together.
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::TextMesh> shadow;
    // Metres per second it rises; seconds of the pop and of the whole life (gone by then;
    // the pool hides it later).
    float rise = 1.1f;
    float popTime = 0.2f;
    float lifetime = 1.0f;

private:
    // Where a label rests and its opaque colour, read when the pop-up is first shown.
    struct Rest {
        engine::Vec3 position;
        engine::Rgba color;
    };
    void Remember();
    static void Show(engine::TextMesh* text, const Rest& rest, float scale, float lift, float alpha);

    float age = 0.0f;
    bool remembered = false;
    Rest labelRest;
    Rest shadowRest;
};
