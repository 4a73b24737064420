#pragma once
// The number at the right end of the progress bar: the level after the one the bar's left
// label shows. The run writes the left label while the bar is hidden and shows the bar when
// play starts, so the number is taken whenever the bar is shown.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class UiText;
}

class NextLevelLabel : public engine::ComponentT<NextLevelLabel> {
public:
    // Shows the source's number plus one (nothing when the source holds no number).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Fields(engine::FieldVisitor& v) override;

    // Designer-set: the label read and the label written.
    engine::Ref<engine::UiText> source;
    engine::Ref<engine::UiText> label;
};
