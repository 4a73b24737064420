/*
 * Tries the system share first and turns to the clipboard only when ShareText returns false, so
 * the toast means the invitation was copied, not shared.
 */
#include "services/PlatformShareBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/Utils.h"

void PlatformShareBridge::Share(const ShareRequest& request) {
    engine::Backend& backend = engine::Engine::Get().GetBackend();
    if (backend.ShareText(request.subject, request.text)) return;
    if (!backend.SetClipboardText(request.subject + "\n" + request.text)) {
        engine::Log::Warning("No clipboard to put the invitation on");
        return;
    }
    Utils::Toast(std::string(COPIED_TOAST));
}
