#pragma once
// The component every skin model template carries: what the babies and the power modes drive
// (animators, the neck attachment, the weight meshes, the dumbbells) and the skin's colour.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Rgba.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"

class SkinModel : public engine::ComponentT<SkinModel> {
public:
    void Fields(engine::FieldVisitor& v) override;

    // Animators: the body's clips and the wings' open and close.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> wingsAnimator;
    // Where a caught gem is held.
    engine::Ref<engine::GameObject> neck;
    // The skin's colour; the snake's particle effects take it.
    engine::Rgba mainColor = engine::Rgba::White();
    // Weight meshes: blend shape 0 of each shows the baby's weight.
    engine::Ref<engine::SkinnedMeshRenderer> body;
    engine::Ref<engine::SkinnedMeshRenderer> dress;
    engine::Ref<engine::SkinnedMeshRenderer> hair;
    // Shown while carrying a dumbbell.
    std::vector<engine::Ref<engine::GameObject>> dumbbells;
};
