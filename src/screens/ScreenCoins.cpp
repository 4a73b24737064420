/*
 * Joins the screens to the profile's coin count and to the event bus; without a profile, paying in
 * does nothing.
 */
#include "screens/ScreenCoins.h"

#include <algorithm>
#include <limits>

#include "foundation/EventManager.h"
#include "foundation/OnEvent.h"
#include "profile/Profile.h"

void ScreenCoins::Add(int64_t gems) {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    constexpr int64_t LOWEST = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGHEST = std::numeric_limits<int32_t>::max();
    // Summed in 64 bits, so the clamp sees the true total: 2147483600 coins plus 100 gems make
    // 2147483700, stored as 2147483647. A negative amount takes coins away, down to the lowest
    // 32-bit value.
    profile->SetCoins(int32_t(std::clamp(int64_t(profile->Coins()) + gems, LOWEST, HIGHEST)));
}

std::string ScreenCoins::Text() {
    const Profile* profile = Profile::Instance();
    return std::to_string(profile ? profile->Coins() : 0);
}

void ScreenCoins::Listen(const OnEvent& listener) {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(GameEvent::OnCoinChange, listener);
}

void ScreenCoins::StopListening(const OnEvent& listener) {
    // A screen hidden while the app quits finds the bus gone; asking for it then would only warn.
    if (EventManager::ShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveEvent(GameEvent::OnCoinChange, listener);
}
