#pragma once

#include <string_view>
#include <vector>

#include "Signal.h"

namespace soundgen {

// How one sound file of the game is made and how loud it ends up.
struct SoundRecipe {
    // Key the game plays it by; the file is key + ".wav"
    std::string_view key;

    // Peak after normalising (linear, 0..1): frequent sounds get lower peaks
    double peak = 0.5;

    // Longest length the sound may have, in seconds
    double maxSeconds = 1.0;

    // Loops are left without edge fades so they join seamlessly
    bool loop = false;

    // Renders the raw mix before levelling
    Signal (*render)() = nullptr;
};

// Every sound the game ships, in a fixed order.
const std::vector<SoundRecipe>& soundRecipes();

// Renders a recipe and levels it: soft clipping, edge fades (not for loops), peak normalising.
Signal renderSound(const SoundRecipe& recipe);

} // namespace soundgen
