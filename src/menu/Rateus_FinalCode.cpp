/*
 * Turns a tapped star count into the prompt's whole state. Each tap sets all eight objects, so a
 * lower rating after a higher one leaves nothing behind.
 */
#include "menu/Rateus_FinalCode.h"

#include "platform/core/GameObject.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void Rateus_FinalCode::Rate(int stars) {
    const std::array<const engine::Ref<engine::GameObject>*, 5> filled = {&Star1, &Star2, &Star3, &Star4,
                                                                          &Star5};
    for (int n = 1; n <= 5; ++n) Show(*filled[size_t(n - 1)], n <= stars);
    // Rate(4) fills stars 1 to 4, empties star 5, hides Thanks and shows Rate_Us and Later.
    const bool thanked = stars <= 3;
    Show(Thanks, thanked);
    Show(Rate_Us, !thanked);
    Show(Later, !thanked);
}

void Rateus_FinalCode::Fields(engine::FieldVisitor& v) {
    v("Star1", Star1);
    v("Star2", Star2);
    v("Star3", Star3);
    v("Star4", Star4);
    v("Star5", Star5);
    v("Rate_Us", Rate_Us);
    v("Later", Later);
    v("Thanks", Thanks);
}
