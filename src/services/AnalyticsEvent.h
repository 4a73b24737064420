#pragma once
// One custom event as the analytics sink records it.

#include <string>
#include <utility>
#include <vector>

struct AnalyticsEvent {
    // Real seconds since the engine started when the event was sent
    double time = 0;
    // The event name ("request_reward", "win_12")
    std::string name;
    // String parameters, in the order they were given
    std::vector<std::pair<std::string, std::string>> params;

    // The sink's line: {"time":…,"name":…,"params":{…}}, compact, without the line break.
    std::string ToJsonLine() const;

    bool operator==(const AnalyticsEvent&) const = default;
};
