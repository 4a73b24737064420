#pragma once
// Keeps a 3D object over the spot of the screen where an interface object is drawn, as seen
// through a camera, at a fixed distance in front of it. The result screen's gems burst out of
// the run's gem count and fly to the gem counter this way, whatever the window's shape.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class ScreenAnchor : public engine::ComponentT<ScreenAnchor> {
public:
    // Takes its place at once, so that it is right on its first frame.
    void Start() override;
    // Follows the interface object every frame (the layout may move it).
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    // Moves this object to the point under the followed object.
    void Place();

    // Designer-set
    engine::Ref<engine::GameObject> follow; // the interface object to stay over
    engine::Ref<engine::Camera> camera;     // the camera the 3D object is seen through
    float distance = 10.0f;                 // in front of the camera
};
