#pragma once
// What an advert load asks the network for.

#include <string>

struct AdRequest {
    // The ad unit to load
    std::string adUnitId;
    // Test builds name the test device, so that the network serves test adverts; empty when
    // publishing
    std::string testDeviceId;

    bool operator==(const AdRequest&) const = default;
};
