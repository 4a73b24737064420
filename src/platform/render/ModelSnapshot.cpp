#include "platform/render/ModelSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Mat4.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

using Corner = SnapshotCorner;
using Triangle = SnapshotTriangle;

// The viewer's turn of the model: yaw about the up axis, then pitch about the right axis.
struct ViewTurn {
    float cy, sy, cp, sp;
    explicit ViewTurn(const SnapshotView& view) {
        const float yaw = view.yaw * DEG2_RAD;
        const float pitch = view.pitch * DEG2_RAD;
        cy = std::cos(yaw);
        sy = std::sin(yaw);
        cp = std::cos(pitch);
        sp = std::sin(pitch);
    }
    Vec3 operator()(Vec3 v) const {
        // Yaw brings the model's +x (its left, seen from the front) towards the viewer.
        const Vec3 a{v.x * cy - v.z * sy, v.y, v.x * sy + v.z * cy};
        // Pitch tips its top towards the viewer, who then looks down on it.
        return {a.x, a.y * cp - a.z * sp, a.y * sp + a.z * cp};
    }
};

Rgba Times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void AddMesh(const Mesh& mesh, const Renderer& renderer, const Mat4& toRoot, const ViewTurn& turn,
             std::vector<Triangle>& out) {
    const Mat4 normalMatrix = Transpose(Inverse(toRoot));
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    for (size_t sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const size_t slot = std::min(sub, renderer.MaterialCount() ? renderer.MaterialCount() - 1 : 0);
        const std::shared_ptr<Material> material = renderer.SharedMaterial(slot);
        const Material look = material ? *material : Material{};
        const auto& indices = mesh.Indices(sub);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle t;
            t.emission = look.emission;
            t.unlit = look.unlit;
            t.transparent = look.IsTransparent();
            t.doubleSided = look.doubleSided;
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const uint32_t index = indices[i + size_t(k)];
                if (index >= vertices.size()) {
                    valid = false;
                    break;
                }
                const Vec3 n =
                    index < normals.size() ? normalMatrix.MultiplyVector(normals[index]) : Vec3::Up();
                t.c[k].position = turn(toRoot.MultiplyPoint3x4(vertices[index]));
                t.c[k].normal = turn(n).Normalized();
                t.c[k].color = index < colors.size() ? Times(colors[index], look.color) : look.color;
            }
            if (valid) out.push_back(t);
        }
    }
}

void Collect(const GameObject& object, const Mat4& toRoot, const ViewTurn& turn, std::vector<Triangle>& out) {
    if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->Enabled()) {
        const MeshFilter* filter = renderer->Filter();
        if (filter && filter->sharedMesh) AddMesh(*filter->sharedMesh, *renderer, toRoot, turn, out);
    }
    if (const auto* skinned = object.GetComponent<SkinnedMeshRenderer>();
        skinned && skinned->Enabled() && skinned->sharedMesh)
        AddMesh(*skinned->sharedMesh, *skinned, toRoot, turn, out);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject* child = object.Child(i);
        if (!child->ActiveSelf()) continue;
        const Transform& t = child->GetTransform();
        Collect(*child, toRoot * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale()), turn, out);
    }
}

// A band of rows of the supersampled picture: premultiplied colour and the nearest depth of
// each sample. The picture is drawn one band after another, so that only a band's samples are
// held at a time; a sample's value does not depend on the band it was drawn in.
class Canvas {
public:
    Canvas(int width, int height, int bandRows)
        : width_(width),
          height_(height),
          color_(size_t(width) * size_t(std::min(bandRows, height))),
          depth_(color_.size()) {}

    // Clears the canvas for the sample rows from `first` on.
    void StartBand(int first) {
        bandFirst_ = first;
        bandEnd_ = std::min(height_, first + int(color_.size() / size_t(width_)));
        std::fill(color_.begin(), color_.end(), Rgba{0, 0, 0, 0});
        std::fill(depth_.begin(), depth_.end(), -std::numeric_limits<float>::infinity());
    }
    int BandFirst() const { return bandFirst_; }
    int BandEnd() const { return bandEnd_; }

    // Rasterises one triangle: the viewer's x and y, less the centre (cx, cy) and times
    // `scale`, are sample coordinates from the middle (y down).
    void Draw(const Triangle& t, float scale, float cx, float cy, const SnapshotView& view, Vec3 light) {
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = (t.c[k].position.x - cx) * scale + float(width_) * 0.5f;
            py[k] = float(height_) * 0.5f - (t.c[k].position.y - cy) * scale;
        }
        const float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::abs(area) < 1e-9f) return;
        // Counter-clockwise seen by the viewer is the front; y runs down here, so the sign flips.
        // Back faces are left out, as the game's draw pass leaves them, unless double-sided.
        const bool front = area < 0.0f;
        if (!front && !t.doubleSided) return;
        const float inverseArea = 1.0f / area;
        const int x0 = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]}))));
        const int x1 = std::min(width_ - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
        const int y0 = std::max(bandFirst_, int(std::floor(std::min({py[0], py[1], py[2]}))));
        const int y1 = std::min(bandEnd_ - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
        if (y0 > y1) return;
        // The weights of corners 0 and 1 change by a constant step from one sample to the next.
        const float w0dx = (py[1] - py[2]) * inverseArea, w1dx = (py[2] - py[0]) * inverseArea;
        for (int y = y0; y <= y1; ++y) {
            const float sx0 = float(x0) + 0.5f, sy = float(y) + 0.5f;
            float w0 = ((px[1] - sx0) * (py[2] - sy) - (px[2] - sx0) * (py[1] - sy)) * inverseArea;
            float w1 = ((px[2] - sx0) * (py[0] - sy) - (px[0] - sx0) * (py[2] - sy)) * inverseArea;
            for (int x = x0; x <= x1; ++x, w0 += w0dx, w1 += w1dx) {
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                const size_t at = size_t(y - bandFirst_) * size_t(width_) + size_t(x);
                const float z = w0 * t.c[0].position.z + w1 * t.c[1].position.z + w2 * t.c[2].position.z;
                if (z <= depth_[at]) continue;
                const Rgba shaded = Shade(t, w0, w1, w2, front, view, light);
                Rgba& dst = color_[at];
                if (t.transparent) {
                    const float a = shaded.a;
                    dst = {shaded.r * a + dst.r * (1 - a), shaded.g * a + dst.g * (1 - a),
                           shaded.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
                } else {
                    dst = {shaded.r, shaded.g, shaded.b, 1.0f};
                    depth_[at] = z;
                }
            }
        }
    }

    // A sample of the band by its row in the whole picture.
    const Rgba& At(int x, int y) const { return color_[size_t(y - bandFirst_) * size_t(width_) + size_t(x)]; }

private:
    static Rgba Shade(const Triangle& t, float w0, float w1, float w2, bool front, const SnapshotView& view,
                      Vec3 light) {
        const auto mix = [&](float a, float b, float c) { return w0 * a + w1 * b + w2 * c; };
        const Rgba base{mix(t.c[0].color.r, t.c[1].color.r, t.c[2].color.r),
                        mix(t.c[0].color.g, t.c[1].color.g, t.c[2].color.g),
                        mix(t.c[0].color.b, t.c[1].color.b, t.c[2].color.b),
                        mix(t.c[0].color.a, t.c[1].color.a, t.c[2].color.a)};
        Rgba rgb = base;
        if (!t.unlit) {
            Vec3 n = Vec3{mix(t.c[0].normal.x, t.c[1].normal.x, t.c[2].normal.x),
                          mix(t.c[0].normal.y, t.c[1].normal.y, t.c[2].normal.y),
                          mix(t.c[0].normal.z, t.c[1].normal.z, t.c[2].normal.z)}
                         .Normalized();
            if (!front) n = -n;
            // The game's wrapped diffuse: the side away from the sun keeps its shape.
            const float diffuse = Clamp01((Dot(n, light) + 0.35f) / 1.35f);
            const auto lit = [&](float c, float ambient, float sun) {
                return c * (ambient + std::max(sun - ambient, 0.0f) * diffuse);
            };
            rgb = {lit(base.r, view.ambient.r, view.lightColor.r),
                   lit(base.g, view.ambient.g, view.lightColor.g),
                   lit(base.b, view.ambient.b, view.lightColor.b), base.a};
        }
        return {Clamp01(rgb.r + t.emission.r), Clamp01(rgb.g + t.emission.g), Clamp01(rgb.b + t.emission.b),
                Clamp01(base.a)};
    }

    int width_;
    int height_;
    std::vector<Rgba> color_;
    std::vector<float> depth_;
    int bandFirst_ = 0;
    int bandEnd_ = 0;
};

// Puts an outline band of `width` pixels under the picture (straight-alpha RGBA floats).
void AddOutline(std::vector<Rgba>& picture, int width, int height, float band, Rgba color) {
    // The band's reach, soft at its edge so that the outline is smooth too.
    struct Tap {
        int dx, dy;
        float weight;
    };
    const int reach = int(std::ceil(band));
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (const float w = Clamp01(band + 0.5f - std::sqrt(float(dx * dx + dy * dy))); w > 0.0f)
                taps.push_back({dx, dy, w});
    // Most of the picture is clear ground far from the model: a pixel with nothing in the
    // square around it is skipped (the largest alpha along each row's window, then down the
    // columns of those).
    std::vector<float> rowMax(picture.size(), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float m = 0.0f;
            for (int qx = std::max(0, x - reach); qx <= std::min(width - 1, x + reach); ++qx)
                m = std::max(m, picture[size_t(y) * size_t(width) + size_t(qx)].a);
            rowMax[size_t(y) * size_t(width) + size_t(x)] = m;
        }
    std::vector<float> cover(picture.size(), 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            // Under an opaque pixel the band does not show.
            if (picture[at].a >= 1.0f) continue;
            bool near = false;
            for (int qy = std::max(0, y - reach); qy <= std::min(height - 1, y + reach) && !near; ++qy)
                near = rowMax[size_t(qy) * size_t(width) + size_t(x)] > 0.0f;
            if (!near) continue;
            float best = 0.0f;
            for (const Tap& t : taps) {
                const int qx = x + t.dx, qy = y + t.dy;
                if (qx < 0 || qy < 0 || qx >= width || qy >= height) continue;
                best = std::max(best, picture[size_t(qy) * size_t(width) + size_t(qx)].a * t.weight);
                if (best >= 1.0f) break;
            }
            cover[at] = best;
        }
    for (size_t i = 0; i < picture.size(); ++i) {
        Rgba& p = picture[i];
        const float under = cover[i] * color.a * (1.0f - p.a);
        const float a = p.a + under;
        if (a <= 0.0f) continue;
        p = {(p.r * p.a + color.r * under) / a, (p.g * p.a + color.g * under) / a,
             (p.b * p.a + color.b * under) / a, a};
    }
}

uint8_t Byte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

} // namespace

ModelSnapshot ModelSnapshot::Capture(const GameObject& root, const SnapshotView& view) {
    ModelSnapshot snapshot;
    snapshot.view_ = view;
    Collect(root, Mat4::Identity(), ViewTurn(view), snapshot.triangles_);
    return snapshot;
}

std::vector<uint8_t> ModelSnapshot::Render(const GameObject& root, const SnapshotView& view) {
    return Capture(root, view).Draw();
}

std::vector<uint8_t> ModelSnapshot::Draw(int bandRows) const {
    const SnapshotView& view = view_;
    const std::vector<Triangle>& triangles = triangles_;
    const int width = std::max(view.width, 1), height = std::max(view.height, 1);
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4, 0);
    if (triangles.empty()) return out;

    // Framing: the model's extent as the viewer sees it, centred, inside the margin.
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0.0f};
    Vec3 hi{-lo.x, -lo.y, 0.0f};
    for (const Triangle& t : triangles)
        for (const Corner& c : t.c) {
            lo = {std::min(lo.x, c.position.x), std::min(lo.y, c.position.y), 0.0f};
            hi = {std::max(hi.x, c.position.x), std::max(hi.y, c.position.y), 0.0f};
        }
    const int s = std::clamp(view.supersample, 1, 8);
    const float room = std::max(1.0f - 2.0f * std::clamp(view.margin, 0.0f, 0.45f), 0.05f);
    const float extentX = std::max(hi.x - lo.x, 1e-6f), extentY = std::max(hi.y - lo.y, 1e-6f);
    const float scale = std::min(float(width * s) * room / extentX, float(height * s) * room / extentY);
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    const Vec3 light = view.towardsLight.Normalized();

    Canvas canvas(width * s, height * s, std::max(bandRows, 1) * s);
    // Opaque surfaces first, nearest first, so that the depth test turns away what they hide
    // before it is shaded; then the see-through ones, farthest first, blended over them.
    std::vector<const Triangle*> order;
    order.reserve(triangles.size());
    for (const Triangle& t : triangles) order.push_back(&t);
    const auto nearest = [](const Triangle* t) {
        return std::max({t->c[0].position.z, t->c[1].position.z, t->c[2].position.z});
    };
    std::stable_sort(order.begin(), order.end(), [&](const Triangle* a, const Triangle* b) {
        if (a->transparent != b->transparent) return !a->transparent;
        return a->transparent ? nearest(a) < nearest(b) : nearest(a) > nearest(b);
    });

    std::vector<Rgba> picture(size_t(width) * size_t(height));
    const float samples = float(s * s);
    for (int band = 0; band < height; band += std::max(bandRows, 1)) {
        canvas.StartBand(band * s);
        for (const Triangle* t : order) canvas.Draw(*t, scale, cx, cy, view, light);
        for (int y = band; y < canvas.BandEnd() / s; ++y)
            for (int x = 0; x < width; ++x) {
                Rgba sum{0, 0, 0, 0};
                for (int j = 0; j < s; ++j)
                    for (int i = 0; i < s; ++i) {
                        const Rgba& c = canvas.At(x * s + i, y * s + j);
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                    }
                const float a = sum.a / samples;
                // The samples hold premultiplied colour; the picture keeps straight alpha.
                picture[size_t(y) * size_t(width) + size_t(x)] =
                    a > 0.0f ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a} : Rgba{0, 0, 0, 0};
            }
    }
    if (view.outlineWidth > 0.0f) AddOutline(picture, width, height, view.outlineWidth, view.outlineColor);
    for (size_t i = 0; i < picture.size(); ++i) {
        out[i * 4 + 0] = Byte(picture[i].r);
        out[i * 4 + 1] = Byte(picture[i].g);
        out[i * 4 + 2] = Byte(picture[i].b);
        out[i * 4 + 3] = Byte(picture[i].a);
    }
    return out;
}

} // namespace engine
