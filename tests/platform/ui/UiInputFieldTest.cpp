// The text field: focus by tap, typing through the platform's text input, editing keys, the
// length limit in characters, and the end of an edit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"

using namespace engine;
using Kind = TextEvent::Kind;

namespace {

// At the default 540 x 960 window the canvas scale is 0.5: the field at the centre is hit
// at (270, 480), and (270, 100) is off it.
constexpr Vec2 ON_FIELD{270, 480};
constexpr Vec2 OFF_FIELD{270, 100};

class UiInputFieldTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = UiFactory::CreateInputField("Name", root, "YOUR NAME", 60, {0, 0}, {700, 120});
        field->characterLimit = 5;
        field->onEndEdit = [this](const std::string& text) { ended.push_back(text); };
        Step();
    }

    void Tap(Vec2 at) {
        backend->SetPointer(true, at);
        Step();
        backend->SetPointer(false, at);
        Step();
    }
    void Type(std::string text) {
        backend->Type(std::move(text));
        Step();
    }
    void Edit(Kind kind) {
        backend->TypeEdit(kind);
        Step();
    }
    bool Wanted() const { return engine->InputData().TextInputWanted(); }
    bool Shown(const char* part) const {
        const GameObject* o = field->GetGameObject()->FindChild(part);
        return o && o->ActiveInHierarchy();
    }

    UiInputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, TypingReachesTheFieldOnlyWhileItHasTheKeyboard) {
    Type("abc");
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(Wanted());
    EXPECT_TRUE(Shown("Placeholder"));

    Tap(ON_FIELD);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Wanted());
    Type("Mia");
    EXPECT_EQ(field->Text(), "Mia");
    EXPECT_EQ(field->textComponent->text, "Mia");
    EXPECT_FALSE(Shown("Placeholder"));
    EXPECT_TRUE(Shown("Caret"));
    EXPECT_TRUE(ended.empty());

    // A tap elsewhere gives the keyboard back and ends the edit once.
    Tap(OFF_FIELD);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Wanted());
    EXPECT_FALSE(Shown("Caret"));
    EXPECT_EQ(ended, (std::vector<std::string>{"Mia"}));
    Type("x");
    EXPECT_EQ(field->Text(), "Mia");
}

TEST_F(UiInputFieldTest, TheLimitCountsCharactersAndEditingKeysStepOverWholeCharacters) {
    Tap(ON_FIELD);
    // é is two bytes, ★ three: five characters fill the field whatever their bytes.
    Type(
        "\xC3\xA9\xC3\xA9\xE2\x98\x85"
        "ab");
    EXPECT_EQ(field->Text(),
              "\xC3\xA9\xC3\xA9\xE2\x98\x85"
              "ab");
    Type("z");
    EXPECT_EQ(field->Text(),
              "\xC3\xA9\xC3\xA9\xE2\x98\x85"
              "ab");

    Edit(Kind::Home);
    Edit(Kind::Right);
    Edit(Kind::Delete); // the second é
    EXPECT_EQ(field->Text(),
              "\xC3\xA9\xE2\x98\x85"
              "ab");
    Edit(Kind::End);
    Edit(Kind::Left);
    Edit(Kind::Left);
    Edit(Kind::Backspace); // the star
    EXPECT_EQ(field->Text(),
              "\xC3\xA9"
              "ab");
    EXPECT_EQ(field->CaretIndex(), 2u);
    Type("X");
    EXPECT_EQ(field->Text(),
              "\xC3\xA9X"
              "ab");
    // The edits and the typing arrive in order within one frame too.
    backend->TypeEdit(Kind::End);
    backend->TypeEdit(Kind::Backspace);
    backend->Type("Y");
    Step();
    EXPECT_EQ(field->Text(),
              "\xC3\xA9X"
              "aY");
}

TEST_F(UiInputFieldTest, ControlCharactersAndBrokenBytesNeverGetIn) {
    Tap(ON_FIELD);
    Type(std::string("a\x01\n\x1B[2Jb\xFF", 9));
    EXPECT_EQ(field->Text(), "a[2Jb");
    field->SetText(std::string(100 * 1024, 'x'));
    EXPECT_EQ(field->Text(), "xxxxx");
    EXPECT_EQ(field->CaretIndex(), 5u);
}

TEST_F(UiInputFieldTest, ReturnEndsTheEditAndHidingTheFieldGivesTheKeyboardBack) {
    Tap(ON_FIELD);
    Type("Leo");
    Edit(Kind::Submit);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Wanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"Leo"}));

    Tap(ON_FIELD);
    ASSERT_TRUE(Wanted());
    field->GetGameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(Wanted());
    EXPECT_FALSE(field->IsFocused());
    // Hiding is no end of an edit the player made.
    EXPECT_EQ(ended.size(), 1u);
}

} // namespace
