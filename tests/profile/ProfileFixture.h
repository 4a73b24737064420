#pragma once
// An engine with fresh profile and bus instances, and a way to launch the game again over the
// same data folder.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/EventManager.h"
#include "platform/core/FileIO.h"
#include "profile/Profile.h"
#include "support/EngineFixture.h"

namespace profile_testing {

class ProfileFixture : public testing_support::EngineFixture {
protected:
    // The app is gone (killed, nothing more is saved) and started again with the same data.
    void Relaunch() {
        engine.reset();
        testing_support::ResetGameState();
        auto fresh = std::make_unique<engine::HeadlessBackend>();
        backend = fresh.get();
        engine = std::make_unique<engine::Engine>(std::move(fresh));
        engine->SetFixedStep(STEP);
        scene = engine::SceneManager::CreateScene("Test");
        log->Clear();
    }

    Profile& TheProfile() {
        Profile* profile = Profile::Instance();
        if (!profile) throw std::runtime_error("no profile instance");
        return *profile;
    }

    std::filesystem::path SaveFile() const { return dataDir / "user.dat"; }
    std::filesystem::path BadFile() const { return dataDir / "user.dat.bad"; }
    static std::string Content(const std::filesystem::path& path) {
        return engine::FileIO::ReadFile(path).value_or("<none>");
    }
    void WriteSave(const std::string& text) const { engine::FileIO::WriteFileAtomic(SaveFile(), text); }
};

} // namespace profile_testing
