/*
 * Joins subject and text with a line break on the clipboard, and shows the toast only once that
 * has succeeded.
 */
#include "services/DesktopShareBridge.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/Utils.h"

void DesktopShareBridge::Share(const ShareRequest& request) {
    if (!engine::Engine::Get().GetBackend().SetClipboardText(request.subject + "\n" + request.text)) {
        engine::Log::Warning("No clipboard to put the invitation on");
        return;
    }
    Utils::Toast(std::string(COPIED_TOAST));
}
