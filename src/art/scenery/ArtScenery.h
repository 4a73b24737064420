#pragma once
// One theme's scenery beside a level part: copies of its hidden pieces (towers, cones,
// floating shapes, islands) laid out along both sides of the part's road, clear of every
// road nearby, over a floor or a sea stretched under the part. It lays itself out on its
// first frame shown, once the part's road exists (the level builds its roads at set-up,
// before any frame), and then dresses the level for its theme: the sky and the roads' tint.
// Only the shown variant of a holder ever lays out, so a level pays for one theme.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "track/EnvironmentTheme.h"

class LevelPart;

class ArtScenery : public engine::ComponentT<ArtScenery> {
public:
    // Lays out (see above); a part whose road is not built yet is tried again next frame.
    void Start() override;
    // Finishes a late layout; turns the floating shapes.
    void Update() override;

    // Lays the scenery out along the part above it now; false (nothing done) without a part
    // of some length. Only the first successful call lays anything out.
    bool LayOut();
    // Whether the layout has been done.
    bool LaidOut() const { return laidOut; }
    // Number of pieces laid out (the floor or sea not counted).
    int PieceCount() const { return pieceCount; }

    void Fields(engine::FieldVisitor& v) override;

    // Designer values: the style, a seed (the same seed gives the same skyline), metres
    // between pieces along each side, and how far from the road centre they stand.
    EnvironmentTheme theme = EnvironmentTheme::PurpleCity;
    int32_t seed = 0;
    float spacing = 16.0f;
    float nearDistance = 10.0f;
    float farDistance = 45.0f;
    // The hidden pieces copied along the road, and the floor or sea tile (may be empty).
    std::vector<engine::Ref<engine::GameObject>> pieces;
    engine::Ref<engine::GameObject> ground;

private:
    // A turning shape of the Abstract theme.
    struct Spinner {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 axis;
        float degreesPerSecond = 0.0f;
        // The turn of one frame, kept while frames last the same time.
        float stepTime = -1.0f;
        engine::Quat step;
    };

    void LayGround(const LevelPart& part, engine::GameObject& container, float low);
    void Dress();

    // Layout state.
    bool laidOut = false;
    int pieceCount = 0;
    std::vector<Spinner> spinners;
};
