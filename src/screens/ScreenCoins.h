#pragma once
// What every screen does with the profile's coins: pays gems in, shows the total, and follows
// OnCoinChange while it is shown.

#include <cstdint>
#include <string>

class OnEvent;

struct ScreenCoins {
    // Adds gems to the profile's coins. The sum stops at the largest coin count instead of
    // wrapping into a negative one.
    static void Add(int64_t gems);
    // The profile's coins in decimal ("0" without a profile).
    static std::string Text();
    // Adds the listener to OnCoinChange on the event bus.
    static void Listen(const OnEvent& listener);
    // Removes the listener again, if the bus still exists.
    static void StopListening(const OnEvent& listener);
};
