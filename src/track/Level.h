#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "rules/GameConstanst.h"
#include "track/EnvironmentTheme.h"

class EnvironmentPart;
class LevelPart;
class RunControl;
class TrackSnake;

// The root of a level: its parts in driving order below it. Owns the run's progress along
// the track: advances the distance travelled, hands over from part to part, places the
// snake's root on the road, shows the scenery around the current part, and wins the run when
// the last part has been passed.
class Level : public engine::ComponentT<Level> {
public:
    // Seconds the fog takes to close in when the second-to-last part begins.
    static constexpr float FOG_TWEEN_SECONDS = 4.0f;

    // Collects and initialises the parts, sums the level's Length, shows the theme's scenery
    // for the first two parts and hides the rest.
    void Init();
    // One step of the run: advance by the smoothed frame time x the run speed, hand over to
    // the next part when this one is used up, otherwise place the snake on the road.
    void DoFrame();
    // Moves the snake back along the current part (never into the previous one).
    void ThrowBack(float distance);
    // Shows the level's theme in every scenery holder below the level, hidden ones included.
    void RefreshEnvironment();
    // Links the parts to their neighbours and puts each one where the previous one ends,
    // facing the direction in which it ends (as the editor does; never while playing).
    void ValidateLevelPart();
    // Picks a random theme other than Water.
    void RandomTheme();

    // The current part; after the last part has ended, still the last part.
    LevelPart* CurrentPart() const;
    // Half the road's width on the current part.
    float Width() const;
    // Track distance travelled in the current part.
    float TravelDistance() const { return travelDistance; }
    // The current part time.
    float TravelTime() const;
    // Distance travelled in the parts left behind plus in the current one.
    float GlobalTravelDistance() const { return totalPartTravelDistance + travelDistance; }
    // Total length for the progress display: every part except plain finish flights.
    float Length() const { return length; }
    void SetLength(float value) { length = value; }
    // Index of the current part (past the end once the last part has been passed).
    int PartIndex() const { return iPath; }
    // The parts in driving order, as found by Init or ValidateLevelPart.
    const std::vector<engine::Ref<LevelPart>>& LevelParts() const { return levelParts; }
    // Babies the snake starts the level with.
    int SnakeLength() const { return snakeLength; }
    void SetSnakeLength(int value) { snakeLength = value; }
    // Which scenery variant every scenery holder shows.
    EnvironmentTheme Theme() const { return theme; }
    void SetTheme(EnvironmentTheme value) { theme = value; }

    void Fields(engine::FieldVisitor& v) override;

private:
    // The active parts below the level, in hierarchy order.
    void CollectParts();
    // Turns the snake's root to the road at the current part time and moves it there, through
    // the snake's MoveTo when asked.
    void PlaceSnake(TrackSnake& snake, bool throughMoveTo) const;
    // Leaves the current part for the next one, or wins the run after the last.
    void HandOver(RunControl& run);
    // Closes the fog in towards the near distances over FOG_TWEEN_SECONDS.
    void StartFogTween();

    // Designer values
    int32_t snakeLength = 0;
    EnvironmentTheme theme = EnvironmentTheme::PurpleCity;

    // Found below the level
    std::vector<engine::Ref<LevelPart>> levelParts;
    std::vector<engine::Ref<EnvironmentPart>> environmentParts;

    // Progress of the run
    int iPath = 0;                                       // index of the current part in levelParts
    float travelDistance = GameConstanst::StartPosition; // metres into the current part
    float totalPartTravelDistance = 0.0f;                // lengths of the parts already left
    float length = 0.0f;                                 // metres of every part but the finish line
};
