/*
 * Hooks the callable into the backend's input step, falling back to a scene-surviving component
 * that calls it from Update.
 */
#include "bot/BotDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

void BotDriver::Start(engine::Engine& engine, Drive drive) {
    // Passed without a move, since Create still needs it if the backend declines.
    if (engine.GetBackend().SetInputScript(drive)) return;
    Create(std::move(drive));
}

void BotDriver::Stop(engine::Engine& engine) {
    // Nothing records which route Start took, so both are undone.
    engine.GetBackend().SetInputScript({});
    DestroyAll();
}

BotDriver* BotDriver::Create(Drive drive) {
    engine::GameObject* object = engine::GameObject::Create("BotDriver");
    engine::DontDestroyOnLoad(object);
    auto* driver = object->AddComponent<BotDriver>();
    driver->drive = std::move(drive);
    return driver;
}

void BotDriver::DestroyAll() {
    // There is one at most; it goes at the end of the frame and drives nothing meanwhile.
    if (BotDriver* driver = engine::FindObjectOfType<BotDriver>(true)) {
        driver->drive = {};
        engine::Destroy(driver->GetGameObject());
    }
}

void BotDriver::Update() {
    // Empty once DestroyAll clears it; calling an empty std::function would throw.
    if (drive) drive(engine::Input::State());
}
