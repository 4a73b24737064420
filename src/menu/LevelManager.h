#pragma once
// LevelManager: the front-end's level selection. One button per designed level, level 1
// first, each under a lock overlay until the level is unlocked: "Level Completed" − 1 levels
// are. Picking a level stores it under "Level Number" and starts it after the loading panel.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

class LevelManager : public engine::ComponentT<LevelManager> {
public:
    // Game seconds of the loading panel before the level starts.
    static constexpr float LOAD_WAIT = 3.0f;

    // Designer-set: the lock overlay of each level button, level 1 first, and the loading
    // panel; the number of designed levels (as many buttons).
    std::vector<engine::Ref<engine::GameObject>> Unlock_Levels;
    engine::Ref<engine::GameObject> Loadings;
    int32_t levelCount = 1;

    // The button of level `level_Value`.
    void SelectLevels(int level_Value);

    // Creation: the first level and its unlock are stored when absent.
    void Awake() override;
    // First frame: the two values to the log.
    void Start() override;
    // Shown: the unlocked levels lose their overlays.
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine LoadLater();
};
