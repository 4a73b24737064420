#include "services/Andriod_Sharing.h"

#include "platform/core/Engine.h"
#include "services/PlatformShareBridge.h"

Andriod_Sharing::Andriod_Sharing() : bridge(std::make_unique<PlatformShareBridge>()) {}

Andriod_Sharing::~Andriod_Sharing() = default;

void Andriod_Sharing::OnAndroid_TextSharing_Click() { StartRoutine(ShareText()); }

void Andriod_Sharing::LIKE_US() {
    engine::Engine::Get().GetBackend().OpenUrl(std::string(GameLinks::SOCIAL_PAGE));
}

engine::Routine Andriod_Sharing::ShareText() {
    // Routines resume after the frame's per-frame calls, and a zero real-time wait is due in
    // the same frame: the share runs once the tap's own frame is done with.
    co_await engine::WaitForSecondsRealtime{0};
    ShareRequest request;
    request.subject = subject;
    request.text = body;
    bridge->Share(request);
}
