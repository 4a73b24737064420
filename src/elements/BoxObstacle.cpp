/*
 * Builds a row of box columns from `heights` and charges the snake one baby and the column one box
 * for each hit that lands on a standing column. The struck column is found from the collider's
 * position and the column width, so the layout and the hit test both rely on ColumnWidth.
 */
#include "elements/BoxObstacle.h"

#include <algorithm>
#include <string>

#include "elements/ColumnBox.h"
#include "elements/ElementRow.h"
#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "snake/Character.h"

void BoxObstacle::Init() {
    MatchShape();
    // When either list is empty MatchShape does nothing and this count is 0.
    const size_t n = std::min(columns.size(), heights.size());
    for (size_t i = 0; i < n; ++i)
        if (ColumnBox* column = columns[i].Get()) column->SetHeight(heights[i]);
}

void BoxObstacle::MatchShape() {
    if (heights.empty() || columns.empty()) return;
    ElementRow::Resize(columns, heights.size());
    ElementRow::Lay(columns, ColumnWidth());
    // `heights[i]` is in range because the resize made one column per height.
    for (size_t i = 0; i < columns.size(); ++i)
        if (ColumnBox* column = columns[i].Get()) column->StackBoxes(heights[i]);
}

// The width is the local x scale of the first column's first box, or 0 when there is none.
float BoxObstacle::ColumnWidth() const {
    const ColumnBox* first = columns.empty() ? nullptr : columns.front().Get();
    const engine::GameObject* box = first ? first->GetGameObject()->Child(0) : nullptr;
    return box ? box->GetTransform().LocalScale().x : 0.0f;
}

int BoxObstacle::ColumnIndexAt(engine::Vec3 worldPoint) const {
    return ElementUtils::ColumnIndex(GetTransform(), worldPoint, ColumnWidth(), int(columns.size()));
}

void BoxObstacle::OnHit(engine::GameObject* collider) {
    if (!collider) return;
    const int index = ColumnIndexAt(collider->GetTransform().Position());
    if (index < 0 || index >= int(columns.size())) return;
    ColumnBox* column = columns[size_t(index)].Get();
    // A column worn down to 0 costs nothing more.
    if (!column || column->Height < 1) return;
    // A development trace of which column paid, kept at error level as the designers read it.
    engine::Log::Error(std::to_string(index));
    if (Character* snake = ElementUtils::Snake()) snake->Decrease(true);
    // A column of 3 pays for three hits. `heights` keeps the designed values, so another Init
    // restores the column.
    column->SetHeight(column->Height - 1);
}

void BoxObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("columns", columns);
    v("heights", heights);
}
