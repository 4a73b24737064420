#pragma once
// DesktopShareBridge: a desktop has no share sheet, so the invitation goes on the clipboard
// for the player to paste, and a toast says so.

#include <string>
#include <string_view>

#include "services/ShareBridge.h"

class DesktopShareBridge : public ShareBridge {
public:
    // The toast shown once the invitation is on the clipboard.
    static constexpr std::string_view COPIED_TOAST = "Invitation copied to the clipboard";

    // Puts the subject and the text, one per line, on the clipboard.
    void Share(const ShareRequest& request) override;
};
