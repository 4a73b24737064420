#pragma once
// ShareBridge: the platform's way to share a text (the share sheet on a phone).

#include "services/ShareRequest.h"

class ShareBridge {
public:
    virtual ~ShareBridge() = default;
    // Offers the text to the player's apps.
    virtual void Share(const ShareRequest& request) = 0;
};
