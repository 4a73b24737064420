#pragma once
// Rateus_FinalCode: the five stars of the front-end's rate-us prompt. Tapping star n fills
// stars 1 to n; one to three stars are thanked at once, four or five ask for a rating.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class Rateus_FinalCode : public engine::ComponentT<Rateus_FinalCode> {
public:
    // Designer-set: the filled stars and the prompt's buttons
    engine::Ref<engine::GameObject> Star1, Star2, Star3, Star4, Star5;
    engine::Ref<engine::GameObject> Rate_Us, Later, Thanks;

    void Star_one() { Rate(1); }
    void Star_Two() { Rate(2); }
    void Star_Three() { Rate(3); }
    void Star_Four() { Rate(4); }
    void Star_Five() { Rate(5); }

    void Fields(engine::FieldVisitor& v) override;

private:
    void Rate(int stars);
};
