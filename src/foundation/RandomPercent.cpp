/*
 * Expands integer weights into a flat list of indices once, at construction, so that each draw is
 * a single random pick from that list.
 */
#include "foundation/RandomPercent.h"

#include <stdexcept>

RandomPercent::RandomPercent(std::span<const int> weights) {
    data.reserve(weights.size());
    for (int i = 0; i < static_cast<int>(weights.size()); ++i)
        for (int k = 0; k < weights[static_cast<std::size_t>(i)]; ++k) data.push_back(i);
}

RandomPercent::RandomPercent(std::initializer_list<int> weights)
    : RandomPercent(std::span<const int>(weights.begin(), weights.size())) {}

int RandomPercent::RandomValue() const { return RandomValue(engine::Random::Source()); }

int RandomPercent::RandomValue(engine::RandomSource& source) const {
    // With no entries, last would be -1 and the read below would index an empty vector.
    if (data.empty()) throw std::out_of_range("RandomPercent: no positive weight to draw an index from");
    const int last = static_cast<int>(data.size()) - 1;
    return data[static_cast<std::size_t>(source.Range(0, last))];
}
