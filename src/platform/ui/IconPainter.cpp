/*
 * Rasterises distance functions into one cell of a shared image. The static functions build shapes
 * as closures that own copies of their inputs, so shapes nest freely. Fill samples a shape at
 * pixel centres, turns distance into coverage and passes it to Blend, which composites over what
 * earlier calls painted; the order of fills is therefore the stacking order.
 */
#include "platform/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Keeps a reference to the image, which must outlive the painter and already be large enough for
// the whole cell.
IconPainter::IconPainter(std::vector<uint8_t>& rgba, int imageWidth, int left, int top, int cellSize)
    : rgba_(rgba), imageWidth_(imageWidth), left_(left), top_(top), cellSize_(cellSize) {}

void IconPainter::Fill(const IconShape& shape, Rgba color) {
    // Blocks of pixels are culled by the distance at their centre: distances never change
    // faster than the distance moved, so a block whose centre is far enough outside has no
    // pixel inside, and one far enough inside is covered everywhere.
    constexpr int BLOCK = 8;
    const float pixel = 1.0f / float(cellSize_);
    // Half the diagonal of an 8-pixel block is about 5.66 pixels, and the extra 0.5 covers the
    // soft edge. In a 64-pixel cell this comes to about 0.096. A shape whose distance changes
    // faster than the point moves would lose pixels here.
    const float reach = (float(BLOCK) * 0.7072f + 0.5f) * pixel;
    for (int by = 0; by < cellSize_; by += BLOCK) {
        for (int bx = 0; bx < cellSize_; bx += BLOCK) {
            // PixelCentre adds half a pixel, so it is taken off first to hit the block's middle.
            const float d =
                shape(PixelCentre(float(bx) + BLOCK * 0.5f - 0.5f, float(by) + BLOCK * 0.5f - 0.5f));
            if (d > reach) continue;
            const bool covered = d < -reach;
            // The min trims the last blocks when the cell size is no multiple of 8. At the edge,
            // distance 0 gives coverage 0.5; a quarter pixel outside gives 0.25.
            for (int y = by; y < std::min(by + BLOCK, cellSize_); ++y)
                for (int x = bx; x < std::min(bx + BLOCK, cellSize_); ++x)
                    Blend(x, y, color,
                          covered ? 1.0f : Clamp01(0.5f - shape(PixelCentre(float(x), float(y))) / pixel));
        }
    }
}

Vec2 IconPainter::PixelCentre(float x, float y) const {
    // Row 0 of the cell is its top, so y flips.
    const float pixel = 1.0f / float(cellSize_);
    return {(x + 0.5f) * pixel, 1.0f - (y + 0.5f) * pixel};
}

void IconPainter::Blend(int x, int y, Rgba color, float coverage) {
    if (coverage <= 0) return;
    uint8_t* px = &rgba_[(size_t(top_ + y) * size_t(imageWidth_) + size_t(left_ + x)) * 4];
    // Straight-alpha "over".
    const float sa = color.a * coverage;
    const float da = float(px[3]) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0) return;
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float d = float(px[c]) / 255.0f;
        px[c] = uint8_t(std::lround(Clamp01((src[c] * sa + d * da * (1.0f - sa)) / oa) * 255.0f));
    }
    px[3] = uint8_t(std::lround(Clamp01(oa) * 255.0f));
}

// The edge is also painted beneath the shape, so it shows through a translucent `color`. `width`
// is in cell units, not pixels.
void IconPainter::FillOutlined(const IconShape& shape, Rgba color, Rgba edge, float width) {
    Fill(Grow(shape, width), edge);
    Fill(shape, color);
}

IconShape IconPainter::Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Distance(p, centre) - radius; };
}

IconShape IconPainter::Box(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // q is measured from the corner centres of the rounding. For half size (0.3, 0.2) and
        // radius 0.05, a point 0.4 right of the centre has q (0.15, -0.15) and distance 0.15 -
        // 0.05 = 0.1.
        const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

IconShape IconPainter::Segment(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        // The tiny minimum keeps a segment of zero length from dividing by zero; it becomes a
        // circle around a.
        const float t = Clamp01(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-12f));
        return Distance(p, a + ab * t) - radius;
    };
}

IconShape IconPainter::Polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        // Distance to the nearest edge, negative inside by the crossing rule.
        float best = 1e9f;
        bool inside = false;
        // j starts at the last point, which closes the outline. With no points the loop is skipped
        // and everything is outside.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j];
            const Vec2 e = pts[i] - a;
            const float t = Clamp01(Dot(p - a, e) / std::max(Dot(e, e), 1e-12f));
            best = std::min(best, Distance(p, a + e * t));
            // Flips for each edge crossed to the right of p. The strict comparisons count a shared
            // corner once and skip level edges, so e.y is never zero in the division.
            if ((pts[i].y > p.y) != (a.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        return inside ? -best : best;
    };
}

IconShape IconPainter::Union(std::initializer_list<IconShape> shapes) {
    // Copied into a vector because the initializer list's array does not outlive the call. An
    // empty union paints nothing.
    return [list = std::vector<IconShape>(shapes)](Vec2 p) {
        float d = 1e9f;
        for (const IconShape& s : list) d = std::min(d, s(p));
        return d;
    };
}

IconShape IconPainter::Subtract(IconShape shape, IconShape hole) {
    // Negating the hole swaps its inside and outside, so this is an intersection with everything
    // but the hole.
    return
        [shape = std::move(shape), hole = std::move(hole)](Vec2 p) { return std::max(shape(p), -hole(p)); };
}

IconShape IconPainter::Intersect(IconShape a, IconShape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

IconShape IconPainter::Grow(IconShape shape, float amount) {
    return [shape = std::move(shape), amount](Vec2 p) { return shape(p) - amount; };
}

IconShape IconPainter::Ring(IconShape shape, float width) {
    // Half the width lies on each side of the outline.
    return [shape = std::move(shape), width](Vec2 p) { return std::abs(shape(p)) - width * 0.5f; };
}

IconShape IconPainter::Rotate(IconShape shape, Vec2 centre, float degrees) {
    // Turns the sampled point backwards instead of the shape. At 90 degrees a point above the
    // centre reads the shape's right side, which thus appears on top.
    const float r = -degrees * DEG2_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return [shape = std::move(shape), centre, c, s](Vec2 p) {
        const Vec2 d = p - centre;
        return shape(centre + Vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    };
}

} // namespace engine
