#include "track/Level.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "track/EnvironmentPart.h"
#include "track/FinishLine.h"
#include "track/LevelPart.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The progress display ends where a plain finish flight begins; a ground finish counts.
bool CountsTowardsLength(const LevelPart& part) { return typeid(part) != typeid(FinishLine); }

}  // namespace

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

void Level::CollectParts() {
    levelParts.clear();
    for (LevelPart* part : GetGameObject()->GetComponentsInChildren<LevelPart>()) levelParts.emplace_back(part);
}
