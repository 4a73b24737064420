#pragma once
// Stacks of boxes side by side: a column of height h takes h babies, one per contact, and
// is gone at 0. The column under the hit baby is the one that pays.

#include <vector>

#include "platform/core/Ref.h"
#include "track/Element.h"

class ColumnBox;

class BoxObstacle : public engine::ComponentT<BoxObstacle, Element> {
public:
    // Builds one column per entry of `heights` (copies of the first, side by side, each as
    // wide as its boxes and tall enough), then sets column i to height i.
    void Init() override;
    // The column under the baby, while it has boxes: its index as a trace line, one baby
    // less, one box less. Nothing outside the row or on an empty column.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    // The column under a world point (may lie outside 0..columns-1, -1 without columns).
    int ColumnIndexAt(engine::Vec3 worldPoint) const;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    std::vector<engine::Ref<ColumnBox>> columns; // along the local x, left to right
    std::vector<int> heights;                    // starting height of each column

private:
    // As many columns as `heights` has entries, laid at the width of one box.
    void MatchShape();
    // Width of one column: the local x scale of the first box of the first column.
    float ColumnWidth() const;
};
