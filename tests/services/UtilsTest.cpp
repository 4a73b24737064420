/*
 * Checks two helpers: setting a layer on an object with its whole subtree, and showing a toast
 * through a plugin that is made ready on first use. The toast tests follow the ready flag, the
 * visible message and the error log, with and without an engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiToast.h"
#include "services/ServicesFixture.h"
#include "services/Utils.h"

namespace {

using engine::LogLevel;
using UtilsTest = services_testing::ServicesFixture;

TEST_F(UtilsTest, SetLayerRecursivelyReachesEveryObjectOfTheSubtreeAndNothingElse) {
    engine::GameObject* root = Make("Model");
    engine::GameObject* body = Make("Body", root);
    engine::GameObject* arm = Make("Arm", body);
    engine::GameObject* hand = Make("Hand", arm);
    engine::GameObject* hair = Make("Hair", root);
    // An inactive object must still be reached when its parent's layer is set.
    hair->SetActive(false);
    engine::GameObject* outside = Make("Camera");

    // Starts in the middle of the tree: the parent Model and the sibling Hair keep layer 0.
    Utils::SetLayerRecursively(body, 5);
    for (engine::GameObject* object : {body, arm, hand}) EXPECT_EQ(object->Layer(), 5) << object->Name();
    for (engine::GameObject* object : {root, hair, outside}) EXPECT_EQ(object->Layer(), 0) << object->Name();

    Utils::SetLayerRecursively(root, 10);
    for (engine::GameObject* object : {root, body, arm, hand, hair})
        EXPECT_EQ(object->Layer(), 10) << object->Name();
    EXPECT_EQ(outside->Layer(), 0);

    // A null root is ignored and changes nothing.
    Utils::SetLayerRecursively(nullptr, 3);
    EXPECT_EQ(root->Layer(), 10);
}

TEST_F(UtilsTest, TheFirstToastMakesThePluginReadyAndEveryToastShows) {
    EXPECT_FALSE(Utils::PluginReady());
    Utils::Toast("Need more key");
    EXPECT_TRUE(Utils::PluginReady());
    const engine::UiToast& toast = engine->Module<engine::UiToast>();
    EXPECT_TRUE(toast.Visible());
    EXPECT_EQ(toast.Message(), "Need more key");

    Utils::Toast("Thank you!");
    EXPECT_EQ(toast.Message(), "Thank you!");
    EXPECT_TRUE(Utils::PluginReady());
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(UtilsTest, WithoutAnEngineTheToastFailsAndTheNextOneTriesAgain) {
    // Takes the toast module away. The failed call leaves the plugin not ready, so the next call
    // tries again and logs a second error.
    engine.reset();
    Utils::Toast("Click on the heart!");
    EXPECT_FALSE(Utils::PluginReady());
    Utils::Toast("Click on the heart!");
    EXPECT_EQ(log->Count(LogLevel::Error, "toast plugin"), 2u);
}

} // namespace
