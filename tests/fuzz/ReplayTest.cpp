// The inputs that fuzzing found worth keeping (fuzz/corpus) and every input that ever broke a
// target (fuzz/crashers) replay through the targets on every test run, so a fault once found
// stays mended. The shipped levels, the level target's seeds, replay too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> inputs;
    std::vector<fs::path> folders = {fs::path(BABYRUN_FUZZ_DIR) / "corpus" / target,
                                     fs::path(BABYRUN_FUZZ_DIR) / "crashers" / target};
    if (target == "level_file") folders.push_back(fs::path(BABYRUN_SOURCE_ASSETS) / "Levels");
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class ReplayTest : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { fuzz::SetUp(); }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(engine::DataFolder::Path(), ignored);
    }
};

TEST_P(ReplayTest, KeptInputsAreHandled) {
    const fuzz::Target target = fuzz::Find(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<fs::path> inputs = Inputs(GetParam());
    for (const fs::path& input : inputs) {
        const std::optional<std::string> bytes = engine::FileIO::ReadFile(input);
        ASSERT_TRUE(bytes.has_value()) << input;
        EXPECT_EQ(target(*bytes), "") << input;
    }
    RecordProperty("inputs", int(inputs.size()));
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, testing::Values("level_file", "save_record", "settings_store"));

} // namespace
