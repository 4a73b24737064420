#pragma once
// Base of every engine object (scene objects and components) and the registry that lets
// handles find out in O(1) whether their target still exists.

#include <cstddef>
#include <cstdint>

#include "platform/core/SlotMap.h"

namespace engine {

// Identity of a live object: a slot in the registry and the generation it was given.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object

    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return generation == 0; }
};

class Object;

// Every live Object, in a slot map: destroying an object retires its slot, so every handle
// to it reads as absent from then on; slots are reused through a free list.
class ObjectRegistry {
public:
    // The process-wide registry (objects may exist before or outside an Engine: templates).
    static ObjectRegistry& Instance() {
        // Inline: every Ref read goes through here, many thousand times a frame.
        static ObjectRegistry registry;
        return registry;
    }

    // Gives a fresh id to a new object.
    ObjectId Register(Object* object);
    // Frees the id of an object that is going away.
    void Unregister(ObjectId id);
    // The object behind an id, or nullptr once it has been destroyed.
    Object* Find(ObjectId id) const {
        Object* const* object = objects_.Find(id.index, id.generation);
        return object ? *object : nullptr;
    }
    // Number of live objects (for leak checks in tests and the developer overlay).
    size_t LiveCount() const { return objects_.LiveCount(); }

private:
    SlotMap<Object*> objects_;
};

// Common base: an id that handles (Ref<T>) point at.
class Object {
public:
    Object() : id_(ObjectRegistry::Instance().Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Instance().Unregister(id_); }

    // The registry id of this object.
    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

} // namespace engine
