#pragma once
// NameBadge: shows the player's stored name ("Name") on a label whenever it is shown, or a
// prompt to set one.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class UiText;
}

class NameBadge : public engine::ComponentT<NameBadge> {
public:
    // Designer-set
    engine::Ref<engine::UiText> label;
    std::string prompt = "YOUR NAME";

    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;
};
