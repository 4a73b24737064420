// The layout audit: labels by the block their text covers, buttons by their rectangle, a
// caption that spills out of its button, anything beyond the window, and what an opaque panel
// of a screen above hides.

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutAudit.h"
#include "platform/ui/UiText.h"

namespace ui_test {
namespace {

using engine::UiFactory;
using engine::UiLayoutAudit;
using engine::Vec2;

class UiLayoutAuditTest : public UiFixture {
protected:
    // The window of the headless backend, in pixels.
    std::vector<std::string> Problems() { return UiLayoutAudit::Problems({540.0f, 960.0f}); }
    static bool Says(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }
    engine::UiText* Label(const char* name, const char* text, Vec2 at, Vec2 box = {900.0f, 120.0f}) {
        return UiFactory::CreateText(name, root, text, 80.0f, at, box);
    }
};

TEST_F(UiLayoutAuditTest, LabelsCountByTheirTextNotTheirBox) {
    // Two wide boxes on one row, each with a short word at its centre: the boxes overlap, the
    // words do not.
    Label("Left", "AB", {-250.0f, 0.0f});
    Label("Right", "CD", {250.0f, 0.0f});
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    // Moved together, the words meet.
    Label("Middle", "EFGH", {-100.0f, 0.0f});
    EXPECT_TRUE(Says(Problems(), "Canvas/Left overlaps Canvas/Middle"));
}

TEST_F(UiLayoutAuditTest, AButtonOwnsItsCaptionWhichMustStayInside) {
    engine::UiButton* ok = UiFactory::CreateButton("Ok", root, "OK", engine::Rgba::White(), {0.0f, -300.0f},
                                                   {300.0f, 120.0f}, {});
    EXPECT_TRUE(Problems().empty()) << "a caption inside its button is no overlap";
    auto* caption = ok->GetGameObject()->Child(0)->GetComponent<engine::UiText>();
    caption->fontSize = 200.0f;
    caption->shrinkToFit = false;
    EXPECT_TRUE(Says(Problems(), "Canvas/Ok/Label spills out of its button"));
}

TEST_F(UiLayoutAuditTest, AnythingBeyondTheWindowIsNamed) {
    UiFactory::CreateButton("Far", root, "", engine::Rgba::White(), {600.0f, 0.0f}, {200.0f, 100.0f}, {});
    EXPECT_TRUE(Says(Problems(), "Canvas/Far leaves the window"));
}

TEST_F(UiLayoutAuditTest, WhatAnOpaquePanelAboveCoversWholeIsNotSeen) {
    Label("Under", "UNDER", {0.0f, 0.0f});
    engine::GameObject* top = UiFactory::CreateCanvas("Top", 5)->GetGameObject();
    engine::UiImage* panel = UiFactory::CreateImage("Panel", top, engine::UiShape::Rectangle,
                                                    {0.2f, 0.2f, 0.3f, 1.0f}, {0, 0}, {1000.0f, 400.0f});
    UiFactory::CreateText("Over", top, "OVER", 80.0f, {0.0f, 0.0f}, {900.0f, 120.0f});
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    // A see-through panel hides nothing: the labels show through and over each other.
    panel->color.a = 0.5f;
    EXPECT_TRUE(Says(Problems(), "Canvas/Under overlaps Top/Over"));
}

// A dialog's card drawn after a label and over part of it: where the card's own title meets
// the label, the label is under the card, so no clash; a see-through card clashes.
TEST_F(UiLayoutAuditTest, WhatACardDrawnLaterCoversIsUnderIt) {
    Label("Level", "LEVEL 12", {0.0f, 200.0f});
    engine::UiImage* card = UiFactory::CreateImage("Card", root, engine::UiShape::RoundedRectangle,
                                                   engine::Rgba::White(), {0.0f, 100.0f}, {800.0f, 240.0f});
    UiFactory::CreateText("Title", card->GetGameObject(), "SETTINGS", 80.0f, {0.0f, 60.0f}, {700.0f, 110.0f});
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    card->color.a = 0.5f;
    EXPECT_TRUE(Says(Problems(), "Canvas/Level overlaps Canvas/Card/Title"));
}

} // namespace
} // namespace ui_test
