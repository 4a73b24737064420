/*
 * Turns a row of cubes into counters that cost the snake babies. Init matches the row to `values`,
 * so a cube and its value share an index. OnHit maps the contact's position to that index and
 * ignores cubes whose value is used up.
 */
#include "elements/CubeObstacle.h"

#include <algorithm>

#include "elements/ElementRow.h"
#include "elements/ElementUtils.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "snake/Character.h"

void CubeObstacle::Init() {
    MatchShape();
    // The lengths can still differ when the first cube is unset, as Resize then leaves the row
    // alone.
    const size_t n = std::min(cubes.size(), values.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::GameObject* cube = cubes[i].Get()) cube->SetActive(values[i] > 0);
}

void CubeObstacle::MatchShape() {
    if (values.empty() || cubes.empty()) return;
    ElementRow::Resize(cubes, values.size());
    const float width = ElementRow::FirstWidth(cubes);
    ElementRow::Lay(cubes, width);
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        engine::Vec3 size = collider->Size();
        size.x = width * float(cubes.size());
        collider->SetSize(size);
    }
}

int CubeObstacle::CubeIndexAt(engine::Vec3 worldPoint) const {
    // Four cubes 1 wide span local x -2 to 2, so a point at 0.5 gives floor(2.5) = cube 2.
    return ElementUtils::ColumnIndex(GetTransform(), worldPoint, ElementRow::FirstWidth(cubes),
                                     int(cubes.size()));
}

void CubeObstacle::OnHit(engine::GameObject* collider) {
    if (!collider) return;
    const int index = CubeIndexAt(collider->GetTransform().Position());
    if (index < 0 || index >= int(cubes.size()) || size_t(index) >= values.size() ||
        values[size_t(index)] <= 0)
        return;
    Character* snake = ElementUtils::Snake();
    // The baby goes first: if Decrease fails, the value and the cube stay untouched.
    if (!snake || !snake->Decrease(true)) return;
    snake->ForceFlow();
    values[size_t(index)] -= 1;
    ElementUtils::Tumble(cubes[size_t(index)].Get(), 0.0f);
}

void CubeObstacle::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("cubes", cubes);
    v("values", values);
}
