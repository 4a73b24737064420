#include "art/scenery/ArtScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/scenery/ArtSceneryMeshes.h"
#include "art/scenery/ArtThemes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "track/Level.h"
#include "track/LevelPart.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

// How a theme's pieces stand. Heights are metres above the lowest road point of the level;
// sizes scale the unit pieces.
struct Style {
    float baseMin, baseMax;     // where a piece's origin sits
    float widthMin, widthMax;   // its footprint
    float heightMin, heightMax; // its height; 0 for round pieces (the width serves)
    bool tumble;                // turned every way and slowly spinning (floating shapes)
    bool tinted;                // coloured from the theme (else its vertices carry the colour)
    float groundHeight;         // the floor or the sea
};

// Indexed by theme value. The cities rise out of a floor far below the road, so the road
// runs over the roofs; the sea lies just under the road's walls.
constexpr std::array<Style, ENVIRONMENT_THEME_COUNT> STYLES = {{
    {-34.0f, -26.0f, 5.0f, 9.0f, 28.0f, 60.0f, false, true, -34.0f}, // BlueCity
    {-34.0f, -26.0f, 5.0f, 9.0f, 24.0f, 56.0f, false, true, -34.0f}, // PurpleCity
    {-6.0f, 5.0f, 1.2f, 3.6f, 0.0f, 0.0f, true, true, 0.0f},         // Abstract (no ground)
    {-22.0f, -14.0f, 4.0f, 9.0f, 14.0f, 38.0f, false, true, -22.0f}, // ConeAbstract
    {-2.5f, -2.5f, 3.0f, 8.0f, 0.0f, 0.0f, false, false, -2.5f},     // Water
}};

// Road points for the clearance test, this many metres apart.
constexpr float SAMPLE_STEP = 3.0f;
// Clear metres between a piece's footprint and the edge of any road.
constexpr float ROAD_MARGIN = 2.0f;
// Random sideways spread of a piece along the road, as a share of the spacing.
constexpr float ALONG_JITTER = 0.35f;
// Towers turn at most this far out of line with the road.
constexpr float YAW_JITTER = 12.0f;
// A spacing below this would flood the part with pieces.
constexpr float MIN_SPACING = 4.0f;
// Ground tiles beyond the farthest piece, and the most tiles one part may lay.
constexpr float GROUND_MARGIN = 15.0f;
constexpr int MAX_GROUND_TILES = 400;

const Style& StyleOf(EnvironmentTheme theme) {
    const auto index = static_cast<size_t>(theme);
    return STYLES[index < STYLES.size() ? index : size_t(EnvironmentTheme::PurpleCity)];
}

void Sample(const LevelPart& part, std::vector<Vec3>& out) {
    if (!(part.Length() > 0.0f)) return;
    const int steps = std::max(1, int(part.Length() / SAMPLE_STEP));
    for (int i = 0; i <= steps; ++i) out.push_back(part.GetPointAtTime(float(i) / float(steps)));
}

// Every road point of the level (of this part alone outside a level).
std::vector<Vec3> RoadPoints(const LevelPart& part) {
    std::vector<Vec3> points;
    if (const Level* level = part.GetComponentInParent<Level>()) {
        for (const auto& other : level->LevelParts())
            if (const LevelPart* p = other.Get()) Sample(*p, points);
    }
    if (points.empty()) Sample(part, points);
    return points;
}

bool ClearOfRoads(Vec3 at, float radius, const std::vector<Vec3>& road) {
    const float need = radius + LevelPart::WIDTH + ROAD_MARGIN;
    return std::none_of(road.begin(), road.end(), [&](Vec3 q) {
        const float dx = at.x - q.x, dz = at.z - q.z;
        return dx * dx + dz * dz < need * need;
    });
}

// The heading of a rotation about the vertical, in degrees.
float Heading(Quat rotation) {
    const Vec3 f = rotation * Vec3::Forward();
    return std::atan2(f.x, f.z) * 180.0f / std::numbers::pi_v<float>;
}

void Colour(GameObject& piece, const ArtThemeLook& look, engine::RandomSource& random) {
    auto* renderer = piece.GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->GetMaterial(0)->color = look.shapes[size_t(random.Range(0, int(look.shapes.size())))];
    if (renderer->MaterialCount() > 1) renderer->GetMaterial(1)->color = look.accent;
}

} // namespace

void ArtScenery::Start() { LayOut(); }

void ArtScenery::Update() {
    if (!laidOut) {
        LayOut();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    for (Spinner& s : spinners) {
        GameObject* object = s.object.Get();
        if (!object) continue;
        if (s.stepTime != dt) {
            s.step = Quat::AngleAxis(s.degreesPerSecond * dt, s.axis);
            s.stepTime = dt;
        }
        engine::Transform& t = object->GetTransform();
        t.SetLocalRotation(s.step * t.LocalRotation());
    }
}

bool ArtScenery::LayOut() {
    if (laidOut) return true;
    const LevelPart* part = GetComponentInParent<LevelPart>();
    if (!part || !(part->Length() > 0.0f)) return false;
    laidOut = true;

    const Style& style = StyleOf(theme);
    const ArtThemeLook& look = ArtThemes::Look(theme);
    const std::vector<Vec3> road = RoadPoints(*part);
    float low = road.front().y;
    for (const Vec3& p : road) low = std::min(low, p.y);
    // Each part of a level gets its own skyline from the same seed.
    engine::RandomSource random(uint32_t(seed) * 2654435761u +
                                uint32_t(part->GetGameObject()->SiblingIndex()));

    GameObject* container = GameObject::Create("Placed", GetGameObject());
    LayGround(*part, *container, low);
    const float length = part->Length();
    const float step = std::max(spacing, MIN_SPACING);
    for (float d = step * 0.5f; d < length; d += step) {
        for (const float side : {-1.0f, 1.0f}) {
            const float along =
                std::clamp(d + random.Range(-ALONG_JITTER, ALONG_JITTER) * step, 0.0f, length);
            const Quat direction = part->GetDirectionAtTime(along / length);
            Vec3 right = direction * Vec3::Right();
            right = Vec3{right.x, 0.0f, right.z}.Normalized();
            const float width = random.Range(style.widthMin, style.widthMax);
            const float height =
                style.heightMax > 0.0f ? random.Range(style.heightMin, style.heightMax) : width;
            const float lateral = random.Range(nearDistance, farDistance) + width * 0.5f;
            Vec3 at = part->GetPointAtTime(along / length) + right * (side * lateral);
            at.y = low + random.Range(style.baseMin, style.baseMax);
            const int which = random.Range(0, int(pieces.size()));
            const GameObject* prototype = pieces.empty() ? nullptr : pieces[size_t(which)].Get();
            // Half the diagonal of the unit footprint, scaled.
            if (!prototype || !ClearOfRoads(at, width * 0.71f, road)) continue;

            GameObject* piece = engine::Instantiate(*prototype, container);
            const Quat turn =
                style.tumble
                    ? random.Rotation()
                    : Quat::Euler(0.0f, Heading(direction) + random.Range(-YAW_JITTER, YAW_JITTER), 0.0f);
            piece->GetTransform().SetPositionAndRotation(at, turn);
            piece->GetTransform().SetLocalScale({width, height, width});
            if (style.tinted) Colour(*piece, look, random);
            if (style.tumble)
                spinners.push_back(
                    {piece, random.OnUnitSphere(), random.Range(8.0f, 25.0f), -1.0f, Quat::Identity()});
            ++pieceCount;
        }
    }
    Dress();
    return true;
}

void ArtScenery::LayGround(const LevelPart& part, GameObject& container, float low) {
    const GameObject* tile = ground.Get();
    if (!tile) return;
    std::vector<Vec3> own;
    Sample(part, own);
    Vec3 min = own.front(), max = own.front();
    for (const Vec3& p : own) {
        min = engine::Min(min, p);
        max = engine::Max(max, p);
    }
    // Tiles on one grid for the whole world: where the grounds of neighbouring parts
    // overlap, their tiles coincide exactly instead of fighting.
    const float size = ArtSceneryMeshes::GROUND_TILE,
                reach = farDistance + StyleOf(theme).widthMax + GROUND_MARGIN;
    const int x0 = int(std::floor((min.x - reach) / size)), x1 = int(std::ceil((max.x + reach) / size));
    const int z0 = int(std::floor((min.z - reach) / size)), z1 = int(std::ceil((max.z + reach) / size));
    if ((x1 - x0) * (z1 - z0) > MAX_GROUND_TILES) return;
    const float y = low + StyleOf(theme).groundHeight;
    for (int x = x0; x < x1; ++x) {
        for (int z = z0; z < z1; ++z) {
            GameObject* copy = engine::Instantiate(*tile, &container);
            copy->GetTransform().SetPositionAndRotation(
                {(float(x) + 0.5f) * size, y, (float(z) + 0.5f) * size}, Quat::Identity());
        }
    }
}

void ArtScenery::Dress() {
    if (const Level* level = GetComponentInParent<Level>()) {
        ArtThemes::DressLevel(*level->GetGameObject(), level->Theme());
        return;
    }
    ArtThemes::ApplySky(theme);
}

void ArtScenery::Fields(engine::FieldVisitor& v) {
    v("theme", theme);
    v("seed", seed);
    v("spacing", spacing);
    v("nearDistance", nearDistance);
    v("farDistance", farDistance);
    v("pieces", pieces);
    v("ground", ground);
}
