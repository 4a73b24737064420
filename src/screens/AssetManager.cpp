/*
 * Answers lookups with fixed empty results: no instance, the default skin, and null for models and
 * levels, so callers need a fallback for each.
 */
#include "screens/AssetManager.h"

#include "platform/core/GameObject.h"

// Headers first: the bodies follow.

AssetManager* AssetManager::Instance() { return nullptr; }
PlayerSkin AssetManager::SkinInProgress(int) const { return PlayerSkin::Default; }
PlayerSkin AssetManager::RandomRewardSkin() const { return PlayerSkin::Default; }
const SkinModel* AssetManager::GetSkinModel(PlayerSkin) const { return nullptr; }
std::unique_ptr<engine::GameObject> AssetManager::GetLevel(int) const { return nullptr; }
