#pragma once
// A row of cubes, each worth a number of babies: the cube under the hit baby takes one baby
// per contact while its value lasts, and flies off at the first hit.

#include <vector>

#include "platform/core/Ref.h"
#include "track/Element.h"

class CubeObstacle : public engine::ComponentT<CubeObstacle, Element> {
public:
    // Builds one cube per entry of `values` (copies of the first, side by side, the row's
    // collider on this object as wide as the row), then shows the cubes worth something.
    void Init() override;
    // The cube under the baby, while its value lasts: one baby less (nothing more when that
    // lost the run), the camera keeps chasing, the value drops, the cube flies off.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    // The cube under a world point (may lie outside 0..cubes-1, -1 without cubes).
    int CubeIndexAt(engine::Vec3 worldPoint) const;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    std::vector<engine::Ref<engine::GameObject>> cubes; // along the local x, left to right
    std::vector<int> values;                            // babies each cube takes

private:
    // As many cubes as `values` has entries, laid at the width of one cube.
    void MatchShape();
};
