#pragma once
// Runs for the track tests, on top of the snake tests' fixture (its snake, its managers reset
// between tests): a run in play over a level the test builds, or a run controller kept out of
// the frame loop for stepping the level by hand.

#include <functional>
#include <memory>

#include "snake/SnakeFixture.h"
#include "track/Level.h"
#include "track/TrackTestKinds.h"

namespace track_test {

class TrackRunFixture : public snake_test::SnakeFixture {
protected:
    void SetUp() override {
        SnakeFixture::SetUp();
        ProbePart::Calls().clear();
    }

    // A level template holding what `build` puts below its root, parts placed one after another.
    Level* MakeLevelTemplate(int snakeLength, const std::function<void(engine::GameObject&)>& build) {
        levelTemplate = engine::GameObject::CreateTemplate("Level");
        auto* level = levelTemplate->AddComponent<Level>();
        level->SetSnakeLength(snakeLength);
        build(*levelTemplate);
        level->ValidateLevelPart();
        return level;
    }

    // The run set up over that level by the run controller itself and switched to play.
    void PlayRunOver(int snakeLength, const std::function<void(engine::GameObject&)>& build) {
        BuildSnake();
        Level* level = MakeLevelTemplate(snakeLength, build);
        run = &testing_support::SetUpRunOver(*engine, *snake, *level, camera);
        run->Play();
    }

    // Steps frames until the run has left play (won or lost), at most `limit`.
    int RunUntilOver(int limit = 5000) {
        int frames = 0;
        while (run->IsPlaying() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    // The level copy the run plays.
    Level* RunLevel() const { return run->Level(); }

    // A run controller that is the current one but gets no frames, with the snake; the test
    // steps the level itself.
    void DetachedRun() {
        BuildSnake();
        run = &testing_support::QuietRun(snake);
    }
};

} // namespace track_test
