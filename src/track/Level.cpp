#include "track/Level.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/render/RenderSettings.h"
#include "track/EnvironmentPart.h"
#include "track/FinishLine.h"
#include "track/LevelPart.h"
#include "track/RunControl.h"
#include "track/TrackSnake.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The progress display ends where a plain finish flight begins; a ground finish counts.
bool CountsTowardsLength(const LevelPart& part) { return typeid(part) != typeid(FinishLine); }

} // namespace

void Level::Init() {
    totalPartTravelDistance = 0.0f;
    length = 0.0f;
    CollectParts();
    for (const engine::Ref<LevelPart>& p : levelParts) {
        LevelPart* part = p.Get();
        part->Init();
        if (CountsTowardsLength(*part)) length += part->Length();
    }
    iPath = 0;
    RefreshEnvironment();
    for (size_t i = 0; i < levelParts.size(); ++i) levelParts[i]->SetActiveEnvironment(i < 2);
}

void Level::DoFrame() {
    RunControl* run = RunControl::Current();
    const LevelPart* part = CurrentPart();
    if (!run || !part) return;
    travelDistance += engine::Time::SmoothDeltaTime() * run->Speed;
    if (travelDistance > part->Length()) {
        HandOver(*run);
        return;
    }
    if (TrackSnake* snake = run->Snake()) PlaceSnake(*snake, false);
}

void Level::ThrowBack(float distance) {
    // No lower bound: the level never steps back into the previous part.
    travelDistance -= distance;
    const RunControl* run = RunControl::Current();
    TrackSnake* snake = run ? run->Snake() : nullptr;
    if (snake && CurrentPart()) PlaceSnake(*snake, true);
}

void Level::RefreshEnvironment() {
    environmentParts.clear();
    for (EnvironmentPart* part : GetGameObject()->GetComponentsInChildren<EnvironmentPart>(true)) {
        environmentParts.emplace_back(part);
        part->ActiveTheme(theme);
    }
}

void Level::ValidateLevelPart() {
    CollectParts();
    for (size_t i = 0; i < levelParts.size(); ++i) {
        LevelPart* part = levelParts[i].Get();
        if (i + 1 < levelParts.size()) part->Next = levelParts[i + 1];
        if (i == 0) continue;
        const LevelPart* previous = levelParts[i - 1].Get();
        part->Backward = levelParts[i - 1];
        engine::Transform& t = part->GetTransform();
        t.SetRotation(Quat::LookRotation(previous->OutDirection(), Vec3::Up()));
        t.SetPosition(previous->EndPoint());
    }
    RefreshEnvironment();
}

void Level::RandomTheme() {
    // Water is the last theme and never drawn: the upper bound is excluded.
    theme = static_cast<EnvironmentTheme>(engine::Random::Range(0, ENVIRONMENT_THEME_COUNT - 1));
}

LevelPart* Level::CurrentPart() const {
    if (levelParts.empty()) return nullptr;
    const int last = static_cast<int>(levelParts.size()) - 1;
    return levelParts[static_cast<size_t>(engine::Clamp(iPath, 0, last))].Get();
}

float Level::Width() const {
    const LevelPart* part = CurrentPart();
    return part ? part->Width() : LevelPart::WIDTH;
}

float Level::TravelTime() const {
    const LevelPart* part = CurrentPart();
    return part ? travelDistance / part->Length() : 0.0f;
}

void Level::Fields(engine::FieldVisitor& v) {
    v("snakeLength", snakeLength);
    v("theme", theme);
    // Stored with the level by the validation, so a copy knows its parts before Init.
    v("levelParts", levelParts);
    v("environmentParts", environmentParts);
}

void Level::PlaceSnake(TrackSnake& snake, bool throughMoveTo) const {
    const LevelPart* part = CurrentPart();
    // A throw-back longer than the distance travelled in this part leaves the distance
    // negative; the snake then waits at the part's start (part time 0) instead of asking the
    // road for a point before its first sample, and moves on once the distance is positive.
    const float u = std::max(0.0f, travelDistance / part->Length());
    engine::Transform& root = snake.GetTransform();
    root.SetRotation(part->GetDirectionAtTime(u));
    const Vec3 point = part->GetPointAtTime(u);
    if (throughMoveTo) {
        snake.MoveTo(point);
    } else {
        root.SetPosition(point);
    }
}

void Level::HandOver(RunControl& run) {
    // What lies beyond the end of the old part is dropped, not carried into the new one.
    travelDistance = 0.0f;
    totalPartTravelDistance += CurrentPart()->Length();
    CurrentPart()->Exit();
    ++iPath;
    // Past the last part CurrentPart stays on it: it is entered a second time before the win.
    LevelPart* current = CurrentPart();
    current->Enter();
    current->SetActiveEnvironment(true);
    if (LevelPart* next = current->Next.Get()) next->SetActiveEnvironment(true);
    if (LevelPart* backward = current->Backward.Get()) backward->SetActiveEnvironment(false);
    // Overrides any running speed-up or slow-down.
    run.Speed = current->Speed();
    const int count = static_cast<int>(levelParts.size());
    if (iPath >= count) {
        run.Win();
        return;
    }
    if (iPath != count - 2) return;
    if (const TrackSnake* snake = run.Snake())
        run.EarnedGem = engine::SaturatingAdd(
            run.EarnedGem, GameConstanst::BABY_VALUE * static_cast<int32_t>(snake->FollowerCount()));
    StartFogTween();
}

void Level::StartFogTween() {
    // Each step blends the current distances towards the targets, so they arrive as v reaches 1.
    engine::Tween::Float(0.0f, 1.0f, FOG_TWEEN_SECONDS, [](float v) {
        engine::RenderSettings& settings = engine::RenderSettings::Get();
        settings.fogStartDistance =
            engine::Lerp(settings.fogStartDistance, GameConstanst::FogStartDistanceNear, v);
        settings.fogEndDistance = engine::Lerp(settings.fogEndDistance, GameConstanst::FogEndDistanceNear, v);
    }).SetTarget(GetGameObject());
}

void Level::CollectParts() {
    levelParts.clear();
    for (LevelPart* part : GetGameObject()->GetComponentsInChildren<LevelPart>())
        levelParts.emplace_back(part);
}
