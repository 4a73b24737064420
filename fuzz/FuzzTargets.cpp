/*
 * Runs untrusted text through the level, save and settings parsers and reports the first broken
 * rule as a string, empty when none broke. SetUp must run first: it creates the engine, scene and
 * data folder that the targets work in. The level and save targets accept a refusal by the parser
 * and check further only what was read, while the settings target demands a working save whatever
 * the input was.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/SkinModels.h"
#include "art/ElementTemplates.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "profile/UserData.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace fuzz {

namespace {

constexpr const char* LEVEL_NAME = "fuzzed.json";

// Null until SetUp fills it, so the pointer also tells whether the set-up has been done.
std::unique_ptr<engine::Engine>& TheEngine() {
    static std::unique_ptr<engine::Engine> engine;
    return engine;
}

} // namespace

void SetUp() {
    if (TheEngine()) return;
    engine::Log::SetStderrLevel(engine::LogLevel::Off);
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend->KeepRecords(false);
    TheEngine() = std::make_unique<engine::Engine>(std::move(backend));
    TheEngine()->SetFixedStep(1.0f / 60.0f);
    SkinModels::Register();
    ElementTemplates::Register();
    engine::SceneManager::CreateScene("Fuzz");
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("babyrun-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::DataFolder::SetOverride(data);
}

std::string LevelFile(std::string_view text) {
    std::string error;
    const std::unique_ptr<engine::GameObject> tree = LevelLoader::FromText(text, LEVEL_NAME, "Fuzzed", error);
    if (!tree) {
        // rfind from position 0 matches only at the start, so this is a prefix test; an empty
        // error fails it too, and a silent refusal is reported.
        if (error.rfind(std::string(LEVEL_NAME) + ": ", 0) != 0 || error.find('\n') != std::string::npos)
            return "a refusal is one line that names the file, got: " + error;
        return {};
    }
    if (!error.empty()) return "an accepted level left an error: " + error;
    engine::GameObject* copy = engine::Instantiate(*tree, nullptr);
    Level* level = copy ? copy->GetComponent<Level>() : nullptr;
    if (!level) return "an accepted level cannot be copied into a scene";
    level->Init();
    const float length = level->Length();
    engine::DestroyImmediate(copy);
    // Negated so that NaN, for which every comparison is false, is caught as well; zero passes.
    if (!(length >= 0.0f) || length > 1e6f) return "an accepted level has no sensible length";
    return {};
}

std::string SaveRecord(std::string_view text) {
    const std::optional<UserData> record = UserData::FromJson(text);
    if (!record) return {};
    const std::string written = record->ToJson();
    const std::optional<UserData> again = UserData::FromJson(written);
    if (!again) return "the game cannot read the record it wrote: " + written;
    // Compares the two written texts, not the input, whose spacing or key order may differ.
    if (again->ToJson() != written)
        return "a record does not read back to the bytes it was written as: " + written;
    return {};
}

std::string SettingsStore(std::string_view text) {
    const std::filesystem::path file = engine::Settings::FilePath();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    engine::Settings::Reset();
    // The result is ignored because the input may be refused; only the later save and load have to
    // succeed.
    engine::Settings::Load();
    engine::Settings::SetInt("fuzz.mark", 7);
    if (!engine::Settings::Save()) return "the store cannot save after loading this";
    engine::Settings::Reset();
    if (!engine::Settings::Load()) return "the store cannot load the file it saved";
    if (engine::Settings::GetInt("fuzz.mark") != 7) return "a value saved did not load back";
    return {};
}

Target Find(std::string_view name) {
    if (name == "level_file") return LevelFile;
    if (name == "save_record") return SaveRecord;
    if (name == "settings_store") return SettingsStore;
    return nullptr;
}

} // namespace fuzz
