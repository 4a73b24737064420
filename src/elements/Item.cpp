/*
 * Both calls only log an error; neither touches the element's state.
 */
#include "elements/Item.h"

#include "platform/core/Log.h"

void Item::Init() { engine::Log::Error("Item.Init is not implemented"); }

void Item::OnHit(engine::GameObject* /*collider*/) { engine::Log::Error("Item.OnHit is not implemented"); }
