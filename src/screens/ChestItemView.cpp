/*
 * Shows one chest in two steps: SetData stores the prize and puts the chest back to closed, then
 * Open swaps the closed chest for the prize display. The parts are looked up by child position on
 * every call, so reordering the children changes which object plays which part.
 */
#include "screens/ChestItemView.h"

#include <string>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/ui/UiText.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The prize pops out of the chest with an overshoot instead of snapping into view.
void Reveal(engine::GameObject* group) {
    if (!group) return;
    group->SetActive(true);
    // The same chest can be opened again while its prize is still growing, so the running tween is
    // stopped before the scale restarts from zero; otherwise two tweens would drive it.
    engine::Tweens::Kill(group);
    group->GetTransform().SetLocalScale(engine::Vec3::Zero());
    engine::Tween::Scale(group, 1.0f, ChestItemView::REVEAL_TIME).SetEase(engine::Ease::OutBack);
}

} // namespace

engine::GameObject* ChestItemView::special() const { return GetGameObject()->Child(0); }
engine::GameObject* ChestItemView::chest() const { return GetGameObject()->Child(1); }
engine::GameObject* ChestItemView::gemGroup() const { return GetGameObject()->Child(2); }
engine::GameObject* ChestItemView::itemGroup() const { return GetGameObject()->Child(3); }

engine::GameObject* ChestItemView::gem() const {
    engine::GameObject* group = gemGroup();
    return group ? group->Child(0) : nullptr;
}

engine::GameObject* ChestItemView::model() const {
    engine::GameObject* group = itemGroup();
    return group ? group->Child(0) : nullptr;
}

void ChestItemView::SetData(const ChestItemData& prize, bool isSpecial) {
    data = prize;
    // A chest may still show its previous prize, so every part is set again here.
    Show(special(), isSpecial);
    Show(chest(), true);
    Show(gemGroup(), false);
    Show(itemGroup(), false);
    if (engine::GameObject* preview = data.itemPreview.Get()) {
        engine::GameObject* slot = model();
        if (!slot) return;
        preview->SetParent(slot, false);
        // The local pose is reset so the model sits at the slot's origin, whatever pose it had
        // under its former parent.
        preview->GetTransform().SetLocalPosition(engine::Vec3::Zero());
        preview->GetTransform().SetLocalRotation(engine::Quat::Identity());
        preview->GetTransform().SetLocalScale(engine::Vec3::One());
        // The room keeps the preview out of sight until a chest takes it.
        preview->SetActive(true);
        return;
    }
    engine::GameObject* amount = gem();
    // The gem display has just been hidden, so the search has to include inactive objects.
    if (engine::UiText* label = amount ? amount->GetComponentInChildren<engine::UiText>(true) : nullptr)
        label->text = std::to_string(data.gem);
}

void ChestItemView::Open() {
    Show(chest(), false);
    // The preview alone picks the display, matching the branch SetData took.
    Reveal(data.itemPreview ? itemGroup() : gemGroup());
}
