/*
 * Hands out slot-and-generation ids for objects and takes them back; unregistering an id that is
 * no longer alive does nothing.
 */
#include "platform/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    const uint32_t index = objects_.Acquire();
    objects_[index] = object;
    return {index, objects_.Generation(index)};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (!objects_.Alive(id.index, id.generation)) return;
    objects_[id.index] = nullptr;
    objects_.Retire(id.index);
    objects_.Release(id.index);
}

} // namespace engine
