#pragma once
// What the element kinds share: the run and the snake they act on, sound effects, switching
// an element's colliders off, the column under a baby, and the tumble of a piece knocked off.

#include <string_view>

#include "platform/core/Vec3.h"

class Character;
class RunControl;
namespace engine {
class GameObject;
class Transform;
} // namespace engine

class ElementUtils {
public:
    // The current run controller, or null outside a run.
    static RunControl* Run();
    // The current run's snake, or null.
    static Character* Snake();
    // The pool's object: a parent that outlives the elements (null when the pool is gone).
    static engine::GameObject* PoolObject();

    // Plays a sound effect once at `volume` (nothing when the sound manager is gone).
    static void PlaySound(std::string_view key, float volume);
    // Disables every collider on `root` and below, hidden objects included.
    static void DisableColliders(engine::GameObject* root);
    // Moves `effect` under `parent` keeping its world placement, and shows it; its particle
    // system destroys it once the particles are over.
    static void ReleaseEffect(engine::GameObject* effect, engine::GameObject* parent);

    // Which of `count` columns of width `width`, centred on the element's origin along its
    // local x (index 0 on the -x side), lies under `worldPoint`; may be outside 0..count-1.
    static int ColumnIndex(const engine::Transform& element, engine::Vec3 worldPoint, float width, int count);

    // A piece knocked off: it spins to a random multiple of a random turn of (1, 1, 1), the
    // full way, in 0.5 s, and shrinks to nothing in 0.5 s after `shrinkDelay` seconds.
    static void Tumble(engine::GameObject* piece, float shrinkDelay);
};
