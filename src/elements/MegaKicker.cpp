/*
 * Both overrides are empty, so a contact leaves the snake as it was.
 */
#include "elements/MegaKicker.h"

void MegaKicker::Init() {}

void MegaKicker::OnHit(engine::GameObject* /*collider*/) {}
