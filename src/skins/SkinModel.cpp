/*
 * Hands each field of the model to a visitor under its own name.
 */
#include "skins/SkinModel.h"

void SkinModel::Fields(engine::FieldVisitor& v) {
    v("animator", animator);
    v("wingsAnimator", wingsAnimator);
    v("neck", neck);
    v("mainColor", mainColor);
    v("body", body);
    v("dress", dress);
    v("hair", hair);
    v("dumbbells", dumbbells);
}
