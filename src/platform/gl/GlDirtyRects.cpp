/*
 * Collects the changed areas of a frame as a short list of pixel rectangles. Reset sets the frame
 * size and must come before Add, which clips to it. Add joins a rectangle to a stored one within
 * MERGE_GAP or appends it, and merges the cheapest pair when the list grows past MAX_RECTS. After
 * each change MergeOverlaps restores the rule that stored rectangles lie apart, so Area can simply
 * sum them.
 */
#include "platform/gl/GlDirtyRects.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle is left out, or its corners would stretch the result.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// A rectangle wholly outside comes out inverted (120..130 in a width of 100 gives 120..100), hence
// the Empty test in Add.
PixelRect PixelRect::Clipped(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
}

PixelRect PixelRect::Around(float minX, float minY, float maxX, float maxY) {
    // Far outside the frame is as good as at its edge, and keeps the conversion in range.
    static constexpr float LIMIT = 1e6f;
    const auto clamp = [](float v) { return std::clamp(v, -LIMIT, LIMIT); };
    // Rounds outwards so that partly covered pixels count: 2.3..5.1 becomes 2..6.
    return {int(std::floor(clamp(minX))), int(std::floor(clamp(minY))), int(std::ceil(clamp(maxX))),
            int(std::ceil(clamp(maxY)))};
}

void GlDirtyRects::Reset(int width, int height) {
    count_ = 0;
    width_ = width;
    height_ = height;
}

void GlDirtyRects::Add(PixelRect rect) {
    rect = rect.Clipped(width_, height_);
    if (rect.Empty()) return;
    for (int i = 0; i < count_; ++i) {
        if (!rects_[size_t(i)].Grown(MERGE_GAP).Overlaps(rect)) continue;
        rects_[size_t(i)] = rects_[size_t(i)].Union(rect);
        MergeOverlaps();
        return;
    }
    // The list briefly holds MAX_RECTS + 1 entries, so the array needs that extra place.
    rects_[size_t(count_++)] = rect;
    if (count_ <= MAX_RECTS) return;
    // One too many: merge the pair whose union adds the fewest pixels.
    int bestA = 0, bestB = 1;
    int64_t bestGrowth = INT64_MAX;
    for (int a = 0; a < count_; ++a)
        for (int b = a + 1; b < count_; ++b) {
            const PixelRect& ra = rects_[size_t(a)];
            const PixelRect& rb = rects_[size_t(b)];
            // Pixels the union adds: 10x10 squares at x = 0 and x = 20 give 300 - 100 - 100 = 100.
            const int64_t growth = ra.Union(rb).Area() - ra.Area() - rb.Area();
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestA = a;
                bestB = b;
            }
        }
    rects_[size_t(bestA)] = rects_[size_t(bestA)].Union(rects_[size_t(bestB)]);
    // bestB is above bestA, so closing the gap does not move the merged rectangle.
    RemoveAt(bestB);
    MergeOverlaps();
}

int64_t GlDirtyRects::Area() const {
    int64_t area = 0;
    for (int i = 0; i < count_; ++i) area += rects_[size_t(i)].Area();
    return area;
}

bool GlDirtyRects::Overlaps(const PixelRect& rect) const {
    for (int i = 0; i < count_; ++i)
        if (rects_[size_t(i)].Overlaps(rect)) return true;
    return false;
}

void GlDirtyRects::MergeOverlaps() {
    for (bool merged = true; merged;) {
        merged = false;
        // Starts over after every merge, because the larger rectangle may now reach one already
        // compared. Each merge removes an entry, so the loop ends.
        for (int a = 0; a < count_ && !merged; ++a)
            for (int b = a + 1; b < count_; ++b) {
                if (!rects_[size_t(a)].Grown(MERGE_GAP).Overlaps(rects_[size_t(b)])) continue;
                rects_[size_t(a)] = rects_[size_t(a)].Union(rects_[size_t(b)]);
                RemoveAt(b);
                merged = true;
                break;
            }
    }
}

void GlDirtyRects::RemoveAt(int i) {
    for (int k = i; k + 1 < count_; ++k) rects_[size_t(k)] = rects_[size_t(k) + 1];
    --count_;
}

} // namespace engine
