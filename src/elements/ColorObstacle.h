#pragma once
// A colour wall: a row of numbered columns the snake pushes through. Each push takes a baby
// from the column under the snake and counts it down, with steering frozen and the run
// slowed; once that column is used up, the next contact gives steering and speed back and
// the wall stops colliding.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Rgba.h"
#include "track/Element.h"

namespace engine {
class BoxCollider;
class Renderer;
class TextMesh;
} // namespace engine

class ColorObstacle : public engine::ComponentT<ColorObstacle, Element> {
public:
    // Builds one column per entry of `values` sharing the template's wall width (copies of
    // the first column and its number), then shows each column worth something with its
    // number and the colour of its value, and finds the wall's collider.
    void Init() override;
    // A push on the column under the baby, or the release when that column is used up.
    void OnHit(engine::GameObject* collider) override;
    void ManualValidate() override { Init(); }

    // The smallest column number (the cheapest way through), 0 without columns.
    int MinValue() const;
    // Pushed and not yet released.
    bool Hited() const { return hited; }
    // The column under a world point, clamped to the row (-1 without columns).
    int ColumnIndexAt(engine::Vec3 worldPoint) const;

    void Fields(engine::FieldVisitor& v) override;

    // Designer-set
    std::vector<engine::Rgba> colors;                     // colour per value step
    std::vector<engine::Ref<engine::Renderer>> renderers; // the column models, along the local x
    std::vector<engine::Ref<engine::TextMesh>> texts;     // each column's number
    std::vector<int> values;                              // each column's number: babies it takes
    engine::Ref<engine::GameObject> breakFX;              // shown where a column breaks

private:
    // As many columns and numbers as `values` has entries, sharing the wall's width.
    void MatchShape();
    // The template's numbers are children of their columns.
    bool NumbersOnColumns() const;
    // Column b takes a baby.
    void Push(size_t b);
    // The snake is through: steering and speed back, no more contacts.
    void Release();
    void ShowValue(size_t i);
    void Paint(size_t i, size_t colorIndex);

    // Pushed state
    bool hited = false;    // the wall has been pushed (set at the first push, never cleared)
    float hitSpeed = 0.0f; // the run's speed at the first push
    engine::Ref<engine::BoxCollider> boxCollider;
};
