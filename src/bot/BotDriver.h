#pragma once
// Drives the pointer from inside the frame where no input step can be hooked (a window): a
// component on an object that survives scene loads calls the bot every frame, and what it
// writes stays in the input state until the device reports the real pointer again.

#include <functional>

#include "platform/core/Component.h"

namespace engine {
class Engine;
class InputState;
} // namespace engine

class BotDriver : public engine::ComponentT<BotDriver> {
public:
    using Drive = std::function<void(engine::InputState&)>;

    // Drives the game's input with `drive` every frame: from the backend's input step where
    // it has one (headless, browser), else from a driver object made with Create.
    static void Start(engine::Engine& engine, Drive drive);
    // Stops what Start began.
    static void Stop(engine::Engine& engine);

    // Creates the driver's object among the objects that survive scene loads.
    static BotDriver* Create(Drive drive);
    // Destroys the driver.
    static void DestroyAll();

    void Update() override;

    // What runs each frame; set in code.
    Drive drive;
};
