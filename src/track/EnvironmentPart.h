#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "track/EnvironmentTheme.h"

// Scenery below a level part, with one variant per theme; the level shows the variant of its
// theme and hides the others.
class EnvironmentPart : public engine::ComponentT<EnvironmentPart> {
public:
    // Shows themes[i] exactly when i is the theme's value; hides every other variant.
    void ActiveTheme(EnvironmentTheme theme);

    void Fields(engine::FieldVisitor& v) override { v("themes", themes); }

    // One scenery variant per theme, indexed by theme value; an entry may be empty
    std::vector<engine::Ref<engine::GameObject>> themes;
};
