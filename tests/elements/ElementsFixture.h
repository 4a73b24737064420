#pragma once
// The element tests' run: the run harness, with the level files of tests/assets/elements
// (Level90 and up) found before the shared test levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/AssetFiles.h"
#include "platform/core/FieldJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/RunHarness.h"
#include "track/Level.h"
#include "track/LevelLoader.h"

namespace elements_test {

using engine::GameObject;
using engine::Vec3;
using testing_support::RoadLevel;

class ElementsFixture : public testing_support::RunHarness {
protected:
    void SetUp() override {
        RunHarness::SetUp();
        // The element test levels (Level90 and up) live in a root of their own, so that the
        // track's and the run's tests of the shared test levels do not meet them.
        engine::AssetFiles::SetRoots({std::filesystem::path(BABYRUN_TEST_ASSETS) / "elements",
                                      BABYRUN_TEST_ASSETS, BABYRUN_SOURCE_ASSETS});
        LevelLoader::ClearCache();
    }
};

} // namespace elements_test
