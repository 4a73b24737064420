#pragma once
// Dresses every level the run sets up in its theme's look: the sky, the fog colour that
// matches it, the ambient fill and the roads' tint, also for a level whose file names no
// scenery; and lays out the theme's scenery of every part at once, hidden parts included,
// so that no part builds its scenery in the middle of the run. One sits in the game scene
// and looks at the run's level once a frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Level;

class ArtLevelDresser : public engine::ComponentT<ArtLevelDresser> {
public:
    // Dresses the run's level when it is one not dressed yet.
    void Update() override;

private:
    // The level dressed last.
    engine::Ref<Level> dressed;
};
