#pragma once
// Utils: small static services. Native toasts go through the toast plugin (the interface
// layer's toast overlay), created on the first toast; SetLayerRecursively moves an object tree
// onto one layer.

#include <string>

namespace engine {
class GameObject;
}

class Utils {
public:
    // The game's share and toast paths are the Android ones.
    static bool AndroidPlatform() { return true; }
    // Whether the toast plugin has been created.
    static bool PluginReady() { return pluginReady; }

    // Creates the toast plugin once. Without a running engine it cannot, says so, and the next
    // toast tries again.
    static void InitPlugin();
    // Shows a short toast.
    static void Toast(const std::string& message);
    // Sets the layer of `obj` and of every object below it, depth first; nothing for null.
    static void SetLayerRecursively(engine::GameObject* obj, int newLayer);

    // TESTS ONLY: forgets the plugin, as at start.
    static void ResetForTests() { pluginReady = false; }

private:
    // The plugin has been created
    static inline bool pluginReady = false;
};
