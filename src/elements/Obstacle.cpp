/*
 * Both calls log an error and return; a contact costs the snake nothing.
 */
#include "elements/Obstacle.h"

#include "platform/core/Log.h"

void Obstacle::Init() { engine::Log::Error("Obstacle.Init is not implemented"); }

void Obstacle::OnHit(engine::GameObject* /*collider*/) {
    engine::Log::Error("Obstacle.OnHit is not implemented");
}
