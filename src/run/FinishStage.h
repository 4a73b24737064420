#pragma once
// The finish podium: shown when the snake lands after the finish stretch; the free babies and
// the chain glide onto it, the camera switches to the podium camera and the run is won.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

class FinishStage : public engine::ComponentT<FinishStage> {
public:
    // Starts the landing sequence; a second call in the same run does nothing.
    void Land();

    // Places on the podium where free babies end up, in order.
    const std::vector<engine::Ref<engine::GameObject>>& BabyPoints() const { return babyPoints; }
    // The camera that shows the podium (disabled until the camera switch).
    engine::Camera* FinishCamera() const { return finishCamera.Get(); }
    // Shows the multiplier count.
    engine::TextMesh* XText() const { return xText.Get(); }

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set objects of the podium
    std::vector<engine::Ref<engine::GameObject>> babyPoints;
    engine::Ref<engine::Camera> finishCamera;
    engine::Ref<engine::TextMesh> xText;

private:
    // Halfway through the glide: the podium camera takes over.
    void SwitchCamera();
    // The snake's root has reached the podium: line up the chain and declare the win.
    void Arrive();
};
