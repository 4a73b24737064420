#pragma once
// An engine with fresh instances of the services and of what they build on.

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "profile/Profile.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/Utils.h"
#include "support/EngineFixture.h"

namespace services_testing {

class ServicesFixture : public testing_support::EngineFixture {
protected:
    template <class T>
    static T& Get() {
        T* instance = T::Instance();
        if (!instance) throw std::runtime_error("no instance");
        return *instance;
    }

    // Names of the analytics events sent so far, oldest first.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : Get<Analytics>().RecentEvents()) names.push_back(event.name);
        return names;
    }
};

} // namespace services_testing
