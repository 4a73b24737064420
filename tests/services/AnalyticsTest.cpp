/*
 * Exercises event logging through its two outputs, the JSON-lines file on disk and the short list
 * of recent events in memory. The tests send events through the fixture's Analytics instance, then
 * look at the file, the list or the error log. To make writing fail, they put a directory or a
 * symbolic link where the file belongs before sending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "services/Analytics.h"
#include "services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class AnalyticsTest : public services_testing::ServicesFixture {
protected:
    // Reads the file afresh on each call. A missing file gives an empty list, and the newline
    // after the last event adds no empty entry, so the size is the number of lines written.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(engine::FileIO::ReadFile(dataDir / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsTimeNameAndParameters) {
    Analytics& analytics = Get<Analytics>();
    analytics.LogEvent("request_reward");
    Step(50);
    // No frame passes between this reading and the next event, so both see the same clock and the
    // times can be compared exactly.
    const double sentAt = engine::Time::RealtimeSinceStartup();
    analytics.LogEvent("win_12", "level", "12");
    analytics.LogEvent("chest", "prize", "gems", "amount", "50");

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"time":0.0,"name":"request_reward","params":{}})");
    const auto second = engine::ParseOrderedJson(lines[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)["time"].get<double>(), sentAt);
    EXPECT_NEAR(sentAt, 1.0, 1e-5);
    // Compared from the name on, because the time before it is an accumulated clock value near
    // 1.0, not a round literal.
    EXPECT_EQ(lines[1].substr(lines[1].find(",\"name\"")), R"(,"name":"win_12","params":{"level":"12"}})");
    EXPECT_EQ(lines[2].substr(lines[2].find(",\"name\"")),
              R"(,"name":"chest","params":{"prize":"gems","amount":"50"}})")
        << "parameters keep their order";

    ASSERT_EQ(analytics.RecentEvents().size(), 3u);
    const AnalyticsEvent& last = analytics.RecentEvents().back();
    EXPECT_EQ(last.name, "chest");
    EXPECT_EQ(last.params,
              (std::vector<std::pair<std::string, std::string>>{{"prize", "gems"}, {"amount", "50"}}));
}

TEST_F(AnalyticsTest, MemoryKeepsOnlyTheMostRecentEventsWhileTheFileKeepsAll) {
    Analytics& analytics = Get<Analytics>();
    // Six more than memory holds, so lose_0 to lose_5 drop out and lose_6 is the oldest left.
    const std::size_t total = Analytics::RECENT_CAPACITY + 6;
    for (std::size_t i = 0; i < total; ++i) analytics.LogEvent("lose_" + std::to_string(i));
    ASSERT_EQ(analytics.RecentEvents().size(), Analytics::RECENT_CAPACITY);
    EXPECT_EQ(analytics.RecentEvents().front().name, "lose_6");
    EXPECT_EQ(analytics.RecentEvents().back().name, "lose_" + std::to_string(total - 1));
    EXPECT_EQ(Lines().size(), total);
}

TEST_F(AnalyticsTest, AnUnwritableSinkIsReportedOnceUntilItWorksAgain) {
    Analytics& analytics = Get<Analytics>();
    fs::create_directories(dataDir / "analytics.jsonl" / "blocked");
    for (int i = 0; i < 4; ++i) analytics.LogEvent("request_interstitial");
    EXPECT_EQ(log->Count(LogLevel::Error, "Cannot write analytics events"), 1u);
    EXPECT_EQ(analytics.RecentEvents().size(), 4u) << "events are still kept in memory";

    fs::remove_all(dataDir / "analytics.jsonl");
    // A write that succeeds ends the failure, so the next one is reported anew.
    analytics.LogEvent("shown_interstitial");
    EXPECT_EQ(Lines().size(), 1u);
    // The file has to go first: create_directories fails where a regular file has the name.
    fs::remove(dataDir / "analytics.jsonl");
    fs::create_directories(dataDir / "analytics.jsonl" / "blocked");
    analytics.LogEvent("request_interstitial");
    EXPECT_EQ(log->Count(LogLevel::Error, "Cannot write analytics events"), 2u);
}

// A link planted at the log's name would make every event land in a file of someone else's
// choosing: it is refused, said once, and the file it points at is left as it was.
TEST_F(AnalyticsTest, ALinkAtTheLogsNameIsNotFollowed) {
    // Lies beside the data directory, not in it, so the test removes it itself.
    const fs::path outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    std::ofstream(outside) << "someone else's file\n";
    fs::create_symlink(outside, dataDir / "analytics.jsonl");
    Analytics& analytics = Get<Analytics>();
    analytics.LogEvent("request_interstitial");
    analytics.LogEvent("shown_interstitial");
    EXPECT_EQ(engine::FileIO::ReadFile(outside), "someone else's file\n");
    EXPECT_EQ(log->Count(LogLevel::Error, "symbolic link"), 1u);
    fs::remove(outside);
}

} // namespace
