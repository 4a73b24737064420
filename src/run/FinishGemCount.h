#pragma once
// FinishGemCount: the gem counter of the HUD counts up while the finish balloons are caught.
// A caught balloon adds its gems to the run at once, with no gem flying to the counter, so
// without this the counter would stand still through the finish; here every catch makes the
// number tick up to the run's new total and the gem icon pulse.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Gameplay;
namespace engine {
class UiImage;
class UiText;
} // namespace engine

class FinishGemCount : public engine::ComponentT<FinishGemCount> {
public:
    // Designer fields.
    float countTime = 0.35f; // seconds a count up takes
    float pulse = 1.3f;      // scale of the icon at the start of a count

    engine::Ref<Gameplay> run;
    engine::Ref<engine::UiText> counter;
    engine::Ref<engine::UiImage> icon;

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    int takenIn = 0; // balloons caught that the counter has taken in
    int from = 0;    // the number the count started from, and where it goes
    int to = 0;
    float age = -1.0f; // seconds into the count; negative while the counter stands
};
