/*
 * Builds listeners that may be tied to an object's lifetime, calls them while that object exists,
 * and compares them by identity data.
 */
#include "foundation/OnEvent.h"

#include <utility>

OnEvent OnEvent::Tagged(const engine::Object* target, std::string tag, Callback callback) {
    OnEvent listener;
    if (!callback) return listener;
    if (target) {
        // Only the id is kept, so IsEmpty can notice a destroyed target through the registry
        // without touching a dangling pointer.
        listener.target = target->Id();
        listener.targetBound = true;
    }
    listener.tag = std::move(tag);
    listener.callback = std::make_shared<const Callback>(std::move(callback));
    return listener;
}

bool OnEvent::IsEmpty() const {
    if (!callback) return true;
    // Without a bound target a listener does not expire; the flag tells that case from a target
    // that is gone.
    return targetBound && engine::ObjectRegistry::Instance().Find(target) == nullptr;
}

void OnEvent::operator()(GameEvent Event_Type, engine::Component* Sender, const std::any& Param) const {
    if (IsEmpty()) return;
    (*callback)(Event_Type, Sender, Param);
}

bool OnEvent::operator==(const OnEvent& other) const {
    if (target != other.target || targetBound != other.targetBound || tag != other.tag) return false;
    // Handler types match when the pointers are equal, both null included, or when what they point
    // to compares equal.
    const bool sameType = handlerType == other.handlerType ||
                          (handlerType && other.handlerType && *handlerType == *other.handlerType);
    return sameType && handlerBytes == other.handlerBytes;
}
