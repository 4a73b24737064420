#pragma once
// HitFeedback: a lost baby is felt. Whenever the snake shows a loss while the run is on its
// road (a block, a bar or a patrol takes a baby, a wall column takes its price, the last hit
// loses the run), the picture shakes for a moment and the screen flashes red; both die away
// by themselves. The camera itself never moves: the shake is the draw offset of its picture,
// so the chase and the finger's mapping to the road are untouched. Nothing is made per hit or
// per frame: the flash is the alpha of one image of the HUD.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Character;
namespace engine {
class Camera;
class UiImage;
} // namespace engine

class HitFeedback : public engine::ComponentT<HitFeedback> {
public:
    // Designer fields.
    float shakeAmplitude = 0.12f; // metres the picture moves at the start of a shake
    float shakeTime = 0.3f;       // seconds until it is still again
    float shakeFrequency = 23.0f; // swings per second
    float flashAlpha = 0.28f;     // opacity of the red at the start of a flash
    float flashTime = 0.3f;       // seconds until it has faded out

    engine::Ref<Character> snake;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::UiImage> flash; // a full-screen image over the 3D view, under the HUD

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

    // Starts a shake and a flash from their full strength.
    void Hit();
    // Strength of the feedback now, 1 right after a hit, 0 when it has died away.
    float Strength() const;

private:
    // Applies the feedback of `age` seconds after the last hit.
    void Apply();

    int seenLosses = 0;
    float age = -1.0f; // seconds since the last hit; negative while nothing plays
};
