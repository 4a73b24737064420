#pragma once
// Andriod_Sharing: the screen actions that share an invitation to the game and open the
// publisher's social page.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/GameLinks.h"
#include "services/ShareBridge.h"

class Andriod_Sharing : public engine::ComponentT<Andriod_Sharing> {
public:
    Andriod_Sharing();
    ~Andriod_Sharing() override;

    // The invitation: fixed, not designer-set
    const std::string subject = "Hey,Please Install Zavvel and compete with me";
    const std::string body = std::string(GameLinks::STORE_PAGE);

    // Shares the invitation at the end of this frame.
    void OnAndroid_TextSharing_Click();
    // Nothing on iPhone.
    void OniOSTextSharingClick() {}
    // Opens the publisher's social page in the browser.
    void LIKE_US();

    // Where shares go; the platform's share sheet or clipboard until another is set.
    void SetBridge(std::unique_ptr<ShareBridge> shareBridge) { bridge = std::move(shareBridge); }
    ShareBridge& Bridge() const { return *bridge; }

private:
    // Waits for the end of the frame (after every per-frame call), then shares once.
    engine::Routine ShareText();

    // Where shares go; never null
    std::unique_ptr<ShareBridge> bridge;
};
