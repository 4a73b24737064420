/*
 * Switches components on and off and ties their routines to them. SetEnabled pairs each OnEnable
 * with one OnDisable through enableCalled_. The routine calls forward to the current Routines and
 * do nothing when there is none.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routines.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // As a branch shown or hidden: the engine's list keeps a disabled component in its place.
    if (enabled && (!started_ || !GameObject::InCurrentList(*this))) GameObject::TreeChanged();
    // The new flag stays stored even when no callback can be delivered yet.
    if (!owner_ || !owner_->IsLive() || !owner_->ActiveInHierarchy() || !awoken_) return;
    NoteActivityChange(!enabled);
    if (enabled && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) made inside OnEnable still delivers
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Routines* routines = Routines::Current();
    // An inactive or disabled component gets an empty handle and the routine never starts.
    if (!routines || !IsActiveAndEnabled()) return {};
    return routines->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Routines* routines = Routines::Current()) routines->Stop(handle);
}

void Component::StopAllRoutines() {
    if (Routines* routines = Routines::Current()) routines->StopAllOf(this);
}

} // namespace engine
