#pragma once
// Analytics: the one door to the analytics service, reached through Singleton. Events are
// named, with no parameters or one or two string parameters.
//
// The service is a local sink: every event is appended as one JSON line to "analytics.jsonl"
// in the data folder, and the most recent events are kept in memory.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "services/AnalyticsEvent.h"

class Analytics : public Singleton<Analytics> {
public:
    // File of the sink inside the data folder.
    static constexpr std::string_view LOG_NAME = "analytics.jsonl";
    // How many recent events are kept in memory.
    static constexpr std::size_t RECENT_CAPACITY = 64;

    // The service needs no set-up from the game.
    void Init() {}
    // Sends the event without parameters.
    void LogEvent(const std::string& name);
    // Sends the event with one parameter.
    void LogEvent(const std::string& name, const std::string& param, const std::string& value);
    // Sends the event with two parameters, in this order.
    void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                  const std::string& param2, const std::string& value2);

    // The most recent events, oldest first.
    const std::deque<AnalyticsEvent>& RecentEvents() const { return recent; }
    // Where the sink writes now.
    static std::filesystem::path LogPath();

private:
    void Send(AnalyticsEvent event);
    // Appends one line to the sink's file; false when it cannot.
    static bool Append(const std::string& line);

    // The most recent events, oldest first
    std::deque<AnalyticsEvent> recent;
    // The last append failed and was reported; reported again only after a success
    bool sinkFailing = false;
};
