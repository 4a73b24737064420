#pragma once
// PlatformShareBridge: the invitation goes to the system's share sheet where the platform has
// one (a phone's browser); otherwise (a desktop) on the clipboard for the player to paste,
// and a toast says so.

#include <string>
#include <string_view>

#include "services/ShareBridge.h"

class PlatformShareBridge : public ShareBridge {
public:
    // The toast shown once the invitation is on the clipboard.
    static constexpr std::string_view COPIED_TOAST = "Invitation copied to the clipboard";

    // Offers the subject and the text to the share sheet, or puts them, one per line, on the
    // clipboard.
    void Share(const ShareRequest& request) override;
};
