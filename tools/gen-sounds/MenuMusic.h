#pragma once

#include "Signal.h"

namespace soundgen {

// Renders the menu loop: eight bars of melody, bass, off-beat chords and soft drums that
// fade out before the loop point, so the file starts and ends in silence and repeats
// without a seam.
Signal renderMenuMusic();

} // namespace soundgen
