#include "services/Analytics.h"

#include <system_error>
#include <utility>

#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Analytics::LogEvent(const std::string& name) { Send({0, name, {}}); }

void Analytics::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    Send({0, name, {{param, value}}});
}

void Analytics::LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                         const std::string& param2, const std::string& value2) {
    Send({0, name, {{param1, value1}, {param2, value2}}});
}

std::filesystem::path Analytics::LogPath() { return engine::DataFolder::File(LOG_NAME); }

void Analytics::Send(AnalyticsEvent event) {
    event.time = engine::Engine::Current() ? engine::Time::RealtimeSinceStartup() : 0.0;
    const bool written = Append(event.ToJsonLine());
    // A sink that cannot write would otherwise report every event of the session.
    if (!written && !sinkFailing)
        engine::Log::Error(
            engine::Format(engine::FileIO::IsLink(LogPath())
                               ? "Cannot write analytics events to {0}: it is a symbolic link, "
                                 "which the game does not follow"
                               : "Cannot write analytics events to {0}",
                           LogPath()));
    sinkFailing = !written;

    if (recent.size() == RECENT_CAPACITY) recent.pop_front();
    recent.push_back(std::move(event));
}

bool Analytics::Append(const std::string& line) {
    // A log, not a record: a crash can cost at most the line being written, so a plain append
    // serves where the save file needs its atomic replace.
    const std::filesystem::path path = LogPath();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return engine::FileIO::AppendFile(path, line + '\n');
}
