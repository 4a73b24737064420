/*
 * Shows toasts through an engine module requested on first use, and sets layers on whole object
 * trees.
 */
#include "services/Utils.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiToast.h"

void Utils::InitPlugin() {
    if (pluginReady) return;
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        engine::Log::Error("Cannot create the toast plugin: no engine is running");
        return;
    }
    running->Module<engine::UiToast>();
    pluginReady = true;
}

void Utils::Toast(const std::string& message) {
    InitPlugin();
    // InitPlugin reports failure only through this flag; with no engine running the message is
    // dropped, not queued.
    if (!pluginReady) return;
    engine::UiToast::Show(message);
}

void Utils::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (size_t i = 0; i < obj->ChildCount(); ++i) SetLayerRecursively(obj->Child(i), newLayer);
}
