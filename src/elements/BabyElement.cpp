/*
 * Hides the baby and lengthens the snake on contact, and at the start dresses the waiting figure
 * in the profile's current skin. A missing profile, asset manager or skin template leaves the
 * figure as it was.
 */
#include "elements/BabyElement.h"

#include "elements/ElementUtils.h"
#include "platform/core/GameObject.h"
#include "profile/Profile.h"
#include "rules/GameConstanst.h"
#include "services/Utils.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"
#include "snake/Character.h"

void BabyElement::OnHit(engine::GameObject* /*collider*/) {
    GetGameObject()->SetActive(false);
    if (Character* snake = ElementUtils::Snake()) snake->Increase(true);
}

void BabyElement::RefreshModel() {
    // Looked up before the new skin is added, so that it cannot find the new one.
    SkinModel* shown = GetComponentInChildren<SkinModel>();
    const Profile* profile = Profile::Instance();
    if (!profile || profile->CurrentSkin() == PlayerSkin::Default) return;
    const AssetManager* assets = AssetManager::Instance();
    const SkinModel* skin = assets ? assets->GetSkinModel(profile->CurrentSkin()) : nullptr;
    if (!skin) return;
    // Hidden only once a template is found, so the baby is not left without a figure.
    if (shown) shown->GetGameObject()->SetActive(false);
    engine::GameObject* dressed = engine::Instantiate(*skin->GetGameObject(), model.Get());
    // The skin instance is drawn and culled with the element it stands in.
    Utils::SetLayerRecursively(dressed, GameConstanst::Element);
}

void BabyElement::Fields(engine::FieldVisitor& v) {
    Element::Fields(v);
    v("model", model);
}
