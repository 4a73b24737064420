#pragma once
// The parts of a frame that changed since the last one, as a few pixel rectangles. Rectangles
// that overlap or nearly touch are merged as they come, and when there are more than the set
// holds, the two whose union grows least are merged, so a frame is redrawn in a handful of
// scissored passes however many small things moved. Pure arithmetic, no GL.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Pixels [x0, x1) x [y0, y1), origin at the bottom-left as GL counts them.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t(x1 - x0) * int64_t(y1 - y0); }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    PixelRect Clipped(int width, int height) const;
    // The rectangle of a span of floating-point pixel coordinates, rounded outwards.
    static PixelRect Around(float minX, float minY, float maxX, float maxY);
};

class GlDirtyRects {
public:
    // At most this many rectangles come out of a frame.
    static constexpr int MAX_RECTS = 8;
    // Rectangles closer than this are merged: a pass costs more than the pixels between them.
    static constexpr int MERGE_GAP = 16;

    // Empties the set for a frame of width x height pixels.
    void Reset(int width, int height);
    // Adds a changed area (clipped to the frame; an empty one is ignored).
    void Add(PixelRect rect);
    // Marks the whole frame as changed.
    void AddAll() { Add({0, 0, width_, height_}); }

    int Count() const { return count_; }
    const PixelRect& At(int i) const { return rects_[size_t(i)]; }
    // Pixels covered by the rectangles (they do not overlap once added).
    int64_t Area() const;
    int64_t FrameArea() const { return int64_t(width_) * int64_t(height_); }
    // Whether any rectangle of the set overlaps `rect`.
    bool Overlaps(const PixelRect& rect) const;

private:
    // Merges rectangles that overlap (a merge can make a new overlap) until none does.
    void MergeOverlaps();
    void RemoveAt(int i);

    std::array<PixelRect, MAX_RECTS + 1> rects_{};
    int count_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
