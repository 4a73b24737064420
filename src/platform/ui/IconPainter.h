#pragma once
// Paints anti-aliased shapes into one square cell of an RGBA image. Shapes are signed
// distance functions over the cell (0..1 on both axes, y up, negative inside), so edges get
// exact one-pixel coverage without supersampling; they combine with the usual min/max.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/Rgba.h"
#include "platform/core/Vec2.h"

namespace engine {

// A signed distance in cell units from a point of the cell.
using IconShape = std::function<float(Vec2)>;

class IconPainter {
public:
    // Paints into the cell of `cellSize` pixels whose top-left pixel is (left, top) of an
    // image `imageWidth` pixels wide, 4 bytes per pixel.
    IconPainter(std::vector<uint8_t>& rgba, int imageWidth, int left, int top, int cellSize);

    // Composites `color` over the cell wherever `shape` is inside.
    void Fill(const IconShape& shape, Rgba color);
    // Fills `shape` grown by `width` in `edge` first, then the shape itself in `color`.
    void FillOutlined(const IconShape& shape, Rgba color, Rgba edge, float width);

    // Shapes.
    static IconShape Circle(Vec2 centre, float radius);
    // A box of half size `half`, corners rounded by `radius`.
    static IconShape Box(Vec2 centre, Vec2 half, float radius = 0.0f);
    // A segment with round ends of `radius` (a capsule).
    static IconShape Segment(Vec2 a, Vec2 b, float radius);
    // A closed polygon (any winding, may be concave).
    static IconShape Polygon(std::vector<Vec2> points);
    // Combinations.
    static IconShape Union(std::initializer_list<IconShape> shapes);
    static IconShape Subtract(IconShape shape, IconShape hole);
    static IconShape Intersect(IconShape a, IconShape b);
    // The shape grown (positive) or shrunk (negative) by `amount`, rounding its corners.
    static IconShape Grow(IconShape shape, float amount);
    // A band of `width` along the outline of `shape`.
    static IconShape Ring(IconShape shape, float width);
    // The shape turned by `degrees` counter-clockwise around `centre`.
    static IconShape Rotate(IconShape shape, Vec2 centre, float degrees);

private:
    Vec2 PixelCentre(float x, float y) const;
    void Blend(int x, int y, Rgba color, float coverage);

    std::vector<uint8_t>& rgba_;
    int imageWidth_;
    int left_;
    int top_;
    int cellSize_;
};

} // namespace engine
