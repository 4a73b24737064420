#pragma once
// RatePopup: the rating prompt's logic, five stars and a rate button. A low rating thanks the
// player with a toast; four stars or more open the game's store page. A plain object: the
// screen that shows the prompt owns it and binds its controls to it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class UiImage;
}

class RatePopup {
public:
    // The toasts of the rate button.
    static constexpr std::string_view NO_STAR_TOAST = "Click on the heart!";
    static constexpr std::string_view THANKS_TOAST = "Thank you!";
    // The lowest rating that is sent to the store page rather than thanked for.
    static constexpr int32_t STORE_RATING = 4;

    // The player tapped star `index` (1 to the number of stars): it and the stars before it
    // show their filled mark, the others hide it.
    void OnStarClicked(int32_t index);
    // The rate button: a toast without a rating or for a low one, the store page otherwise.
    void OnRateClicked() const;
    // Does nothing.
    void Close() {}
    // The rating picked, 0 for none.
    int32_t StarNumber() const { return starNumber; }

    // Designer-set: the star buttons in order; child 0 of each is its filled mark.
    std::vector<engine::Ref<engine::UiImage>> stars;

private:
    int32_t starNumber = 0;
};
