#pragma once
// What an advert notification carries.

#include <string>

struct AdEventArgs {
    // The ad unit the notification is about (may be empty)
    std::string adUnitId;
};
