#pragma once
// Scene: the base of the screen controllers (HomeScene, ResultScene, RewardSkin). It adds
// nothing of its own; a screen derives as
//
//   class HomeScene : public engine::ComponentT<HomeScene, Scene> { ... };
//
// Not to be confused with engine::Scene, the loaded scene that holds the objects.

#include "platform/core/Component.h"

class Scene : public engine::ComponentT<Scene> {};
