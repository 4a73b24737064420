/*
 * Checks how a click on the share button becomes an invitation, and where that invitation ends up.
 * A click only queues the share; it is delivered at the end of the frame, so the tests step the
 * engine before looking at the result. Some tests replace the bridge with a recording one, while
 * others keep the default bridge and look at the clipboard, share sheet and toast of the test
 * backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiToast.h"
#include "services/Andriod_Sharing.h"
#include "services/GameLinks.h"
#include "services/PlatformShareBridge.h"
#include "services/ServicesFixture.h"

namespace {

// Keeps every share it is handed.
class RecordingShareBridge : public ShareBridge {
public:
    // Records into a list owned by the test, because the bridge itself is handed over to the
    // sharing component and the test keeps no pointer to it.
    explicit RecordingShareBridge(std::vector<ShareRequest>& shared_) : shared(shared_) {}
    void Share(const ShareRequest& request) override { shared.push_back(request); }

private:
    std::vector<ShareRequest>& shared;
};

// A screen control whose click lands in the middle of a frame.
class ClickDuringFrame : public engine::ComponentT<ClickDuringFrame> {
public:
    Andriod_Sharing* sharing = nullptr;
    // Clears the pointer after the click, so later frames do not click again.
    void Update() override {
        if (sharing) sharing->OnAndroid_TextSharing_Click();
        sharing = nullptr;
    }
};

class SharingTest : public services_testing::ServicesFixture {
protected:
    // Lets one frame pass after adding the component, before a test clicks.
    void SetUp() override {
        ServicesFixture::SetUp();
        sharing = Make("Share")->AddComponent<Andriod_Sharing>();
        Step();
    }
    void RecordShares() { sharing->SetBridge(std::make_unique<RecordingShareBridge>(shared)); }

    Andriod_Sharing* sharing = nullptr;
    std::vector<ShareRequest> shared;
};

TEST_F(SharingTest, TheShareSheetGetsTheInvitationAfterTheFrame) {
    RecordShares();
    sharing->OnAndroid_TextSharing_Click();
    EXPECT_TRUE(shared.empty()) << "not before the end of the frame";
    Step();
    // A second click after delivery must send again, so the first one may not leave the component
    // waiting.
    sharing->OnAndroid_TextSharing_Click();
    Step();

    ShareRequest expected;
    expected.action = "ACTION_SEND";
    expected.type = "text/plain";
    // Written out instead of read from the component, so a change of wording fails here.
    expected.subject = "Hey,Please Install Zavvel and compete with me";
    expected.text = std::string(GameLinks::STORE_PAGE);
    expected.chooserTitle = "Share Via";
    EXPECT_EQ(shared, (std::vector<ShareRequest>{expected, expected}));
}

TEST_F(SharingTest, AClickDuringAFrameIsSharedAtTheEndOfThatFrame) {
    RecordShares();
    Make("Button")->AddComponent<ClickDuringFrame>()->sharing = sharing;
    Step(); // the button clicks in its per-frame call
    EXPECT_EQ(shared.size(), 1u);
}

TEST_F(SharingTest, OnTheDesktopTheInvitationGoesToTheClipboardWithAToast) {
    sharing->OnAndroid_TextSharing_Click();
    Step();
    EXPECT_EQ(backend->clipboard, sharing->subject + "\n" + sharing->body);
    const engine::UiToast& toast = engine->Module<engine::UiToast>();
    EXPECT_TRUE(toast.Visible());
    EXPECT_EQ(toast.Message(), PlatformShareBridge::COPIED_TOAST);
}

TEST_F(SharingTest, WithAShareSheetTheInvitationGoesThereAndNotToTheClipboard) {
    // The same default bridge now chooses the share sheet over the clipboard, and shows no toast.
    backend->shareSheet = true;
    sharing->OnAndroid_TextSharing_Click();
    Step();
    EXPECT_EQ(backend->sharedTexts, std::vector<std::string>{sharing->subject + "\n" + sharing->body});
    EXPECT_TRUE(backend->clipboard.empty());
    EXPECT_FALSE(engine->Module<engine::UiToast>().Visible());
}

TEST_F(SharingTest, LikeUsOpensTheSocialPageAndTheIPhoneActionDoesNothing) {
    RecordShares();
    sharing->LIKE_US();
    sharing->OniOSTextSharingClick();
    // Gives a wrongly queued share the chance to arrive before the list is checked.
    Step();
    EXPECT_EQ(backend->openedUrls, std::vector<std::string>{std::string(GameLinks::SOCIAL_PAGE)});
    EXPECT_TRUE(shared.empty());
}

} // namespace
