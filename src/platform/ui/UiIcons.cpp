/*
 * Paints twenty-four small pictures into one square pixel buffer and finds the part of it that
 * holds a given name. Each recipe composes shapes inside its own cell, with coordinates from 0 to
 * 1 and y pointing up, and later fills cover earlier ones, so the order of calls within a recipe
 * matters. The constructor runs the recipes by index, and lookup turns the same index back into a
 * cell, which ties the recipe table to the order of UiIcons::NAMES.
 */
#include "platform/ui/UiIcons.h"

#include <cmath>

#include "platform/ui/IconPainter.h"

namespace engine {

namespace {

using P = IconPainter;

// Outline width of the coloured icons, in cell units.
constexpr float EDGE = 0.035f;
constexpr Rgba WHITE = Rgba::White();

// The six facets share their corner points with the outlined base and together tile it: three
// above the girdle at y = 0.62, three below meeting at (0.50, 0.12). Moving a corner means moving
// it in every polygon that uses it, or the base colour shows through.
void PaintGem(P& p) {
    const Rgba edge{0.08f, 0.32f, 0.68f};
    p.FillOutlined(
        P::Polygon({{0.12f, 0.62f}, {0.30f, 0.84f}, {0.70f, 0.84f}, {0.88f, 0.62f}, {0.50f, 0.12f}}),
        {0.25f, 0.72f, 1.0f}, edge, EDGE);
    // Facets, lit from the top-left.
    p.Fill(P::Polygon({{0.30f, 0.84f}, {0.70f, 0.84f}, {0.62f, 0.62f}, {0.38f, 0.62f}}),
           {0.62f, 0.90f, 1.0f});
    p.Fill(P::Polygon({{0.12f, 0.62f}, {0.30f, 0.84f}, {0.38f, 0.62f}}), {0.45f, 0.82f, 1.0f});
    p.Fill(P::Polygon({{0.70f, 0.84f}, {0.88f, 0.62f}, {0.62f, 0.62f}}), {0.15f, 0.60f, 0.95f});
    p.Fill(P::Polygon({{0.12f, 0.62f}, {0.38f, 0.62f}, {0.50f, 0.12f}}), {0.35f, 0.78f, 1.0f});
    p.Fill(P::Polygon({{0.38f, 0.62f}, {0.62f, 0.62f}, {0.50f, 0.12f}}), {0.22f, 0.66f, 0.98f});
    p.Fill(P::Polygon({{0.62f, 0.62f}, {0.88f, 0.62f}, {0.50f, 0.12f}}), {0.10f, 0.50f, 0.90f});
    // A sparkle.
    p.Fill(P::Union({P::Polygon({{0.36f, 0.84f}, {0.38f, 0.76f}, {0.36f, 0.68f}, {0.34f, 0.76f}}),
                     P::Polygon({{0.28f, 0.76f}, {0.36f, 0.78f}, {0.44f, 0.76f}, {0.36f, 0.74f}})}),
           {1, 1, 1, 0.9f});
}

// The parts are merged and turned by 40 degrees before painting, so one outline follows the whole
// key. The shaft starts at 0.60 - 0.22 = 0.38, inside the bow's outer edge at 0.45 but clear of
// the hole, which ends at 0.35.
void PaintKey(P& p) {
    const IconShape key =
        P::Rotate(P::Union({P::Subtract(P::Circle({0.28f, 0.5f}, 0.17f), P::Circle({0.28f, 0.5f}, 0.07f)),
                            P::Box({0.60f, 0.5f}, {0.22f, 0.045f}), P::Box({0.72f, 0.41f}, {0.035f, 0.06f}),
                            P::Box({0.80f, 0.42f}, {0.03f, 0.05f})}),
                  {0.5f, 0.5f}, 40.0f);
    p.FillOutlined(key, {1.0f, 0.78f, 0.15f}, {0.72f, 0.42f, 0.02f}, EDGE);
}

// Fingers, palm and thumb form one union so that no edge is drawn between them; the cuff is a
// separate fill, painted last over the wrist.
void PaintHand(P& p) {
    const Rgba edge{0.18f, 0.18f, 0.25f};
    const IconShape hand = P::Union({P::Segment({0.46f, 0.46f}, {0.46f, 0.82f}, 0.075f),
                                     P::Box({0.52f, 0.33f}, {0.20f, 0.17f}, 0.09f),
                                     P::Segment({0.58f, 0.46f}, {0.58f, 0.52f}, 0.065f),
                                     P::Segment({0.68f, 0.43f}, {0.68f, 0.48f}, 0.06f),
                                     P::Segment({0.33f, 0.36f}, {0.25f, 0.50f}, 0.06f)});
    p.FillOutlined(hand, WHITE, edge, EDGE);
    p.FillOutlined(P::Box({0.52f, 0.12f}, {0.17f, 0.045f}, 0.02f), {0.20f, 0.60f, 1.0f}, edge, EDGE);
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. k = 0 is the tip at
// 90 degrees, straight up; k = 1 is a notch at 126 degrees.
IconShape StarShape(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        const float angle = (90.0f + 36.0f * float(k)) * DEG2_RAD;
        const float r = k % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return P::Polygon(std::move(points));
}

// The centre sits at 0.47 because a star reaches further up than down: its tip is at 0.85 and its
// feet near 0.16, which balances around the middle of the cell. The empty star repeats these
// numbers so the two line up in a rating.
void PaintStar(P& p) {
    p.FillOutlined(P::Grow(StarShape({0.5f, 0.47f}, 0.38f, 0.17f), 0.03f), {1.0f, 0.84f, 0.12f},
                   {0.90f, 0.50f, 0.0f}, EDGE);
}

// The same star, not given: a pale fill in a soft grey edge, so a rating shows which stars
// are given beside it.
void PaintStarEmpty(P& p) {
    p.FillOutlined(P::Grow(StarShape({0.5f, 0.47f}, 0.38f, 0.17f), 0.03f), {0.88f, 0.87f, 0.93f},
                   {0.62f, 0.60f, 0.72f}, EDGE);
}

void PaintPlay(P& p) {
    p.Fill(P::Grow(P::Polygon({{0.33f, 0.25f}, {0.33f, 0.75f}, {0.76f, 0.5f}}), 0.05f), WHITE);
}

void PaintHeart(P& p) {
    // The polygon's side corners lie just inside the circles (about 0.163 from their centres,
    // radius 0.17), so the lobes run into the point without a step.
    const IconShape heart =
        P::Union({P::Circle({0.34f, 0.6f}, 0.17f), P::Circle({0.66f, 0.6f}, 0.17f),
                  P::Polygon({{0.185f, 0.55f}, {0.5f, 0.18f}, {0.815f, 0.55f}, {0.5f, 0.62f}})});
    p.FillOutlined(heart, {1.0f, 0.28f, 0.40f}, {0.72f, 0.08f, 0.22f}, EDGE);
    p.Fill(P::Circle({0.30f, 0.66f}, 0.05f), {1, 1, 1, 0.65f});
}

void PaintChest(P& p) {
    const Rgba edge{0.42f, 0.22f, 0.08f};
    const Rgba gold{1.0f, 0.78f, 0.20f};
    const IconShape body = P::Box({0.5f, 0.35f}, {0.36f, 0.19f}, 0.03f);
    const IconShape lid = P::Box({0.5f, 0.64f}, {0.36f, 0.13f}, 0.08f);
    // Body and lid overlap between y = 0.51 and 0.54, and outlining their union keeps the edge off
    // the join. The seam is painted later as a thin bar at 0.525, the middle of that overlap.
    const IconShape chest = P::Union({body, lid});
    p.FillOutlined(chest, {0.72f, 0.42f, 0.20f}, edge, EDGE);
    p.Fill(lid, {0.86f, 0.54f, 0.26f});
    // The straps are taller than the chest, from 0.1 to 0.9, and the intersection trims them to
    // its rounded silhouette.
    p.Fill(P::Intersect(
               P::Union({P::Box({0.30f, 0.5f}, {0.04f, 0.4f}), P::Box({0.70f, 0.5f}, {0.04f, 0.4f})}), chest),
           gold);
    p.Fill(P::Box({0.5f, 0.525f}, {0.36f, 0.014f}), edge);
    p.FillOutlined(P::Box({0.5f, 0.5f}, {0.07f, 0.08f}, 0.02f), gold, edge, 0.025f);
    p.Fill(P::Circle({0.5f, 0.52f}, 0.022f), edge);
}

void PaintLock(P& p) {
    // The box keeps the half of the ring above y = 0.6. The legs stand at 0.34 and 0.66, one ring
    // radius (0.16) from the middle, with a half-width of 0.035 to match the ring's 0.07. They end
    // at 0.45, below the body's top at 0.52, so the body painted next covers their ends.
    const IconShape shackle = P::Union(
        {P::Intersect(P::Ring(P::Circle({0.5f, 0.6f}, 0.16f), 0.07f), P::Box({0.5f, 0.85f}, {0.3f, 0.25f})),
         P::Box({0.34f, 0.53f}, {0.035f, 0.08f}), P::Box({0.66f, 0.53f}, {0.035f, 0.08f})});
    p.FillOutlined(shackle, {0.78f, 0.80f, 0.86f}, {0.35f, 0.38f, 0.45f}, 0.03f);
    p.FillOutlined(P::Box({0.5f, 0.32f}, {0.25f, 0.2f}, 0.06f), {1.0f, 0.75f, 0.20f}, {0.70f, 0.42f, 0.05f},
                   EDGE);
    p.Fill(P::Union({P::Circle({0.5f, 0.36f}, 0.05f), P::Box({0.5f, 0.27f}, {0.02f, 0.06f})}),
           {0.35f, 0.20f, 0.05f});
}

IconShape SpeakerBody() {
    return P::Grow(P::Union({P::Box({0.25f, 0.5f}, {0.08f, 0.09f}),
                             P::Polygon({{0.30f, 0.59f}, {0.49f, 0.76f}, {0.49f, 0.24f}, {0.30f, 0.41f}})}),
                   0.015f);
}

void PaintSpeakerOn(P& p) {
    // A wedge opening 45 degrees up and down to the right cuts both rings into sound waves. It
    // must reach beyond the outer ring, or that arc would be clipped.
    const IconShape wedge = P::Polygon({{0.5f, 0.5f}, {0.98f, 0.98f}, {0.98f, 0.02f}});
    p.Fill(P::Union({SpeakerBody(), P::Intersect(P::Ring(P::Circle({0.5f, 0.5f}, 0.16f), 0.055f), wedge),
                     P::Intersect(P::Ring(P::Circle({0.5f, 0.5f}, 0.29f), 0.055f), wedge)}),
           WHITE);
}

void PaintSpeakerOff(P& p) {
    p.Fill(P::Union({SpeakerBody(), P::Segment({0.62f, 0.39f}, {0.84f, 0.61f}, 0.04f),
                     P::Segment({0.62f, 0.61f}, {0.84f, 0.39f}, 0.04f)}),
           WHITE);
}

void PaintGear(P& p) {
    // The tooth spans y = 0.74 to 0.90 and the disc ends at 0.78, so each of the eight copies,
    // turned in steps of 45 degrees about the centre, stays joined to it.
    const IconShape tooth = P::Box({0.5f, 0.82f}, {0.065f, 0.08f}, 0.015f);
    const IconShape gear =
        P::Union({P::Circle({0.5f, 0.5f}, 0.28f), tooth, P::Rotate(tooth, {0.5f, 0.5f}, 45),
                  P::Rotate(tooth, {0.5f, 0.5f}, 90), P::Rotate(tooth, {0.5f, 0.5f}, 135),
                  P::Rotate(tooth, {0.5f, 0.5f}, 180), P::Rotate(tooth, {0.5f, 0.5f}, 225),
                  P::Rotate(tooth, {0.5f, 0.5f}, 270), P::Rotate(tooth, {0.5f, 0.5f}, 315)});
    p.Fill(P::Subtract(gear, P::Circle({0.5f, 0.5f}, 0.11f)), WHITE);
}

void PaintClose(P& p) {
    p.Fill(P::Union({P::Segment({0.26f, 0.26f}, {0.74f, 0.74f}, 0.07f),
                     P::Segment({0.26f, 0.74f}, {0.74f, 0.26f}, 0.07f)}),
           WHITE);
}

void PaintArrow(P& p) {
    p.Fill(P::Union({P::Box({0.38f, 0.5f}, {0.22f, 0.07f}, 0.03f),
                     P::Grow(P::Polygon({{0.54f, 0.74f}, {0.82f, 0.5f}, {0.54f, 0.26f}}), 0.03f)}),
           WHITE);
}

void PaintNoAds(P& p) {
    const Rgba red{0.95f, 0.20f, 0.25f};
    p.FillOutlined(P::Box({0.5f, 0.5f}, {0.22f, 0.16f}, 0.04f), WHITE, {0.25f, 0.25f, 0.32f}, 0.025f);
    p.Fill(P::Grow(P::Polygon({{0.45f, 0.42f}, {0.45f, 0.58f}, {0.58f, 0.5f}}), 0.01f),
           {0.55f, 0.30f, 0.95f});
    // The strike's end points lie about 0.368 from the centre, just past the circle's 0.36; the
    // intersection keeps them from poking out of the ring.
    const IconShape sign = P::Union(
        {P::Ring(P::Circle({0.5f, 0.5f}, 0.36f), 0.08f),
         P::Intersect(P::Segment({0.24f, 0.76f}, {0.76f, 0.24f}, 0.04f), P::Circle({0.5f, 0.5f}, 0.36f))});
    p.FillOutlined(sign, red, WHITE, 0.02f);
}

void PaintPause(P& p) {
    p.Fill(P::Union({P::Box({0.36f, 0.5f}, {0.085f, 0.25f}, 0.04f),
                     P::Box({0.64f, 0.5f}, {0.085f, 0.25f}, 0.04f)}),
           WHITE);
}

void PaintHome(P& p) {
    const IconShape roof = P::Grow(P::Polygon({{0.16f, 0.52f}, {0.5f, 0.84f}, {0.84f, 0.52f}}), 0.03f);
    const IconShape house = P::Union({roof, P::Box({0.5f, 0.36f}, {0.24f, 0.2f}, 0.03f)});
    // The door reaches down to 0.15, slightly below the wall's base at 0.16, so the cut opens
    // through the bottom edge instead of leaving a sill.
    p.Fill(P::Subtract(house, P::Box({0.5f, 0.26f}, {0.07f, 0.11f}, 0.03f)), WHITE);
}

// The beam runs from x = 0.385 to 0.805, the outer sides of the two stems, and its upper corners
// match the stem tops at 0.76 and 0.84. Moving a stem means moving the beam too.
IconShape Note() {
    return P::Union({P::Rotate(P::Box({0.32f, 0.28f}, {0.11f, 0.08f}, 0.08f), {0.32f, 0.28f}, 20.0f),
                     P::Rotate(P::Box({0.68f, 0.36f}, {0.11f, 0.08f}, 0.08f), {0.68f, 0.36f}, 20.0f),
                     P::Box({0.415f, 0.52f}, {0.03f, 0.24f}), P::Box({0.775f, 0.6f}, {0.03f, 0.24f}),
                     P::Polygon({{0.385f, 0.76f}, {0.805f, 0.84f}, {0.805f, 0.72f}, {0.385f, 0.64f}})});
}

void PaintMusic(P& p) { p.Fill(Note(), WHITE); }

void PaintMusicOff(P& p) {
    const IconShape slash = P::Segment({0.16f, 0.84f}, {0.84f, 0.16f}, 0.045f);
    // The strike stands out of the note by a gap.
    p.Fill(P::Union({P::Subtract(Note(), P::Segment({0.16f, 0.84f}, {0.84f, 0.16f}, 0.09f)), slash}), WHITE);
}

void PaintRetry(P& p) {
    // The triangle removes the ring between roughly 12 and 48 degrees, up and to the right. The
    // arrow head then covers the upper end of that gap, so the ring appears to run into it.
    const IconShape ring = P::Subtract(P::Ring(P::Circle({0.5f, 0.5f}, 0.26f), 0.075f),
                                       P::Polygon({{0.5f, 0.5f}, {0.9f, 0.95f}, {0.95f, 0.6f}}));
    const IconShape head = P::Grow(P::Polygon({{0.62f, 0.9f}, {0.86f, 0.76f}, {0.62f, 0.62f}}), 0.02f);
    p.Fill(P::Union({ring, head}), WHITE);
}

void PaintCheck(P& p) {
    p.FillOutlined(P::Circle({0.5f, 0.5f}, 0.4f), {0.30f, 0.82f, 0.38f}, {0.10f, 0.45f, 0.18f}, EDGE);
    p.Fill(P::Union({P::Segment({0.30f, 0.50f}, {0.44f, 0.36f}, 0.055f),
                     P::Segment({0.44f, 0.36f}, {0.72f, 0.66f}, 0.055f)}),
           WHITE);
}

void PaintCart(P& p) {
    const IconShape basket =
        P::Grow(P::Polygon({{0.26f, 0.66f}, {0.84f, 0.66f}, {0.76f, 0.40f}, {0.33f, 0.40f}}), 0.02f);
    p.Fill(P::Union({basket, P::Segment({0.12f, 0.74f}, {0.24f, 0.74f}, 0.035f),
                     P::Segment({0.24f, 0.74f}, {0.34f, 0.32f}, 0.035f),
                     P::Segment({0.34f, 0.32f}, {0.78f, 0.32f}, 0.035f), P::Circle({0.38f, 0.19f}, 0.06f),
                     P::Circle({0.72f, 0.19f}, 0.06f)}),
           WHITE);
}

void PaintCash(P& p) {
    const Rgba edge{0.70f, 0.42f, 0.02f};
    p.FillOutlined(P::Circle({0.5f, 0.5f}, 0.38f), {1.0f, 0.78f, 0.15f}, edge, EDGE);
    p.Fill(P::Ring(P::Circle({0.5f, 0.5f}, 0.29f), 0.025f), {1.0f, 0.92f, 0.50f});
    p.Fill(StarShape({0.5f, 0.49f}, 0.19f, 0.085f), {0.92f, 0.60f, 0.05f});
    p.Fill(P::Circle({0.36f, 0.66f}, 0.045f), {1, 1, 1, 0.7f});
}

// Share: three dots joined by two strokes, the usual sign for passing something on.
void PaintShare(P& p) {
    const Vec2 a{0.30f, 0.50f}, b{0.70f, 0.74f}, c{0.70f, 0.26f};
    p.Fill(P::Union({P::Segment(a, b, 0.04f), P::Segment(a, c, 0.04f), P::Circle(a, 0.12f),
                     P::Circle(b, 0.12f), P::Circle(c, 0.12f)}),
           WHITE);
}

using Recipe = void (*)(P&);
// In the order of NAMES.
constexpr Recipe RECIPES[] = {PaintGem,   PaintKey,   PaintHand,     PaintStar,      PaintPlay,
                              PaintHeart, PaintChest, PaintLock,     PaintSpeakerOn, PaintSpeakerOff,
                              PaintGear,  PaintClose, PaintArrow,    PaintNoAds,     PaintPause,
                              PaintHome,  PaintMusic, PaintMusicOff, PaintRetry,     PaintCheck,
                              PaintCart,  PaintCash,  PaintShare,    PaintStarEmpty};
// Only the counts are compared: a recipe placed at the wrong index still compiles and paints its
// picture under another name.
static_assert(std::size(RECIPES) == UiIcons::NAMES.size());

} // namespace

// The static is built during the first call, which therefore pays for painting the whole atlas;
// later calls return the same object.
const UiIcons& UiIcons::Shared() {
    static const UiIcons ICONS;
    return ICONS;
}

// The buffer starts as 640 x 640 x 4 zero bytes, so whatever a recipe leaves unpainted stays
// transparent. Index 7, the lock, gives column 2 and row 1, so its cell begins at pixel (256,
// 128). With 24 icons in 25 cells, the last one stays empty.
UiIcons::UiIcons() : pixels_(size_t(ATLAS_SIZE) * ATLAS_SIZE * 4, 0) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        IconPainter painter(pixels_, ATLAS_SIZE, int(i % COLUMNS) * CELL_SIZE, int(i / COLUMNS) * CELL_SIZE,
                            CELL_SIZE);
        RECIPES[i](painter);
    }
}

// An exact, case-sensitive search that leaves `out` untouched on a miss. For "lock", index 7, the
// rectangle runs from (0.4, 0.2) to (0.6, 0.4). One cell size serves both axes because the atlas
// is square.
bool UiIcons::Find(std::string_view name, UiUvRect& out) const {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] != name) continue;
        const float cell = 1.0f / float(COLUMNS);
        const size_t column = i % COLUMNS;
        const size_t row = i / COLUMNS;
        const Vec2 min{float(column) * cell, float(row) * cell};
        out = {min, min + Vec2(cell, cell)};
        return true;
    }
    return false;
}

} // namespace engine
