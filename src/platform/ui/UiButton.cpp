#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void UiButton::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("pressedOffset", pressedOffset);
    v("pressedDarken", pressedDarken);
    v("sharedClick", sharedClick);
}

bool UiButton::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

void UiButton::Click() {
    if (!IsInteractable() || !onClick) return;
    // A copy, so that an action that replaces onClick or destroys the button runs safely.
    const std::function<void()> action = onClick;
    action();
}

} // namespace engine
