#pragma once
// RandomPercent: draws an index with given integer weights. The draw takes j from [0, L - 1)
// over the L entries of `data`, the upper bound excluded as everywhere in the game, so the last
// entry is never drawn: weights {2, 1} never give index 1. With one entry the draw range is
// empty and yields 0, so that entry comes every time.

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/Random.h"

class RandomPercent {
public:
    // Index i repeated weights[i] times, in index order; weights of 0 or less add nothing.
    explicit RandomPercent(std::span<const int> weights);
    RandomPercent(std::initializer_list<int> weights);

    // An index drawn from the game's shared random stream, or from `source`. Throws
    // std::out_of_range when no weight was positive: there is nothing to draw from.
    int RandomValue() const;
    int RandomValue(engine::RandomSource& source) const;

    // The expanded weights.
    const std::vector<int>& Data() const { return data; }

private:
    std::vector<int> data;
};
