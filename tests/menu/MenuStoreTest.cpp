// Bad values in the settings store: the front-end reads its default or the nearest valid
// value, stores it, and says so once; a name is cleaned and cut; nothing crashes.

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "menu/MenuStore.h"
#include "menu/SceneManagment.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiInputField.h"

namespace menu_test {
namespace {

using engine::LogLevel;
using engine::Settings;

// The number of levels handed to the readers. It sets their upper limits: a level number ends at
// 30, while the completed value may reach 31, one past the last level.
constexpr int LEVELS = 30;

class MenuStoreTest : public MenuFixture {};

TEST_F(MenuStoreTest, ValuesOutOfRangeOrOfTheWrongKindReadAsTheDefaultOrTheNearestOneWithOneWarning) {
    struct Case {
        const char* key;
        int stored; // when storeText is empty
        const char* storeText;
        // A plain function pointer is enough because the lambdas capture nothing; LEVELS is a
        // namespace constant, so they can use it without a capture.
        int (*read)();
        int expected;
    };
    // For the two level keys a number out of range moves to the nearest valid one: -3 becomes 1,
    // 1000000000 becomes 30, and a completed value of 1 becomes 2. Text gives the default 0
    // instead. The remaining keys fall back to 0 in every row, so an Index of 42 does not become
    // the highest index.
    const Case cases[] = {
        {"Level Number", -3, "", [] { return MenuStore::LevelNumber(LEVELS); }, 1},
        {"Level Number", 1000000000, "", [] { return MenuStore::LevelNumber(LEVELS); }, LEVELS},
        {"Level Number", 0, "seven", [] { return MenuStore::LevelNumber(LEVELS); }, 0},
        {"Level Completed", 99, "", [] { return MenuStore::LevelCompleted(LEVELS); }, LEVELS + 1},
        {"Level Completed", 1, "", [] { return MenuStore::LevelCompleted(LEVELS); }, 2},
        {"Index", 42, "", [] { return MenuStore::Index(); }, 0},
        {"Index", -1, "", [] { return MenuStore::Index(); }, 0},
        {"Index", 0, "5", [] { return MenuStore::Index(); }, 0},
        {"SoundOn", 7, "", [] { return MenuStore::SoundOn(); }, 0},
        {"MusicOn", 0, "on", [] { return MenuStore::MusicOn(); }, 0},
        {"TotalCash", -500, "", [] { return MenuStore::TotalCash(); }, 0},
        {"TotalCash_count_Qim", 9, "", [] { return MenuStore::CashCount(); }, 0},
        {"LevelsChecking_Menu_Qim", -2, "", [] { return MenuStore::LevelsChecking(); }, 0},
        {"RateUs_Qim", -1, "", [] { return MenuStore::RateUs(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (*c.storeText ? c.storeText : std::to_string(c.stored)));
        // Cleared for each row so that the count of one warning belongs to this value alone. Keys
        // repeat between rows, and each row overwrites the repaired value its predecessor left.
        log->Clear();
        if (*c.storeText)
            Settings::SetString(c.key, c.storeText);
        else
            Settings::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
        // Stored so: the next read is quiet.
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
        // Rows that began as text must end as a number too, otherwise the next read would meet the
        // wrong kind again.
        EXPECT_TRUE(Settings::HasInt(c.key));
    }
}

TEST_F(MenuStoreTest, ValidAndAbsentValuesAreReadQuietly) {
    // Nothing is stored yet, so these reads return the defaults. A missing key is the normal state
    // of a new player and must not warn.
    EXPECT_EQ(MenuStore::LevelNumber(LEVELS), 0);
    EXPECT_EQ(MenuStore::Index(), 0);
    EXPECT_EQ(MenuStore::Name(), "");
    Settings::SetInt("Level Number", 12);
    Settings::SetInt("Index", 8);
    Settings::SetInt("Disable_CH_4", 4);
    EXPECT_EQ(MenuStore::LevelNumber(LEVELS), 12);
    EXPECT_EQ(MenuStore::Index(), 8);
    // A character counts as bought when the number under its key equals its own: Disable_CH_4
    // holds 4. Character 5 has no key, and character 0 needs none.
    EXPECT_TRUE(MenuStore::Bought(4));
    EXPECT_FALSE(MenuStore::Bought(5));
    EXPECT_TRUE(MenuStore::Bought(0)) << "the first character is free";
    // Checked before the mismatched key below is written, so it covers only the valid and absent
    // values.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0u);
    // A key of another character's number does not count as bought.
    Settings::SetInt("Disable_CH_6", 3);
    EXPECT_FALSE(MenuStore::Bought(6));
    // The mismatched 3 has been replaced by 0. The default of -1 shows that the key is still there
    // and was rewritten, not deleted.
    EXPECT_EQ(Settings::GetInt("Disable_CH_6", -1), 0);
}

TEST_F(MenuStoreTest, AStoredNameIsCleanedAndCutOnce) {
    struct Case {
        const char* name;
        std::string stored;
        std::string read;
    };
    // The long name is cut from 102400 characters to the limit. In the second row only the escape
    // byte and the newline go, and the printable "[31m" stays. In the third, C3 opens a two-byte
    // UTF-8 sequence that "x" cannot continue, so that byte alone is dropped and "x" is kept.
    const Case cases[] = {
        {"a hundred kilobytes", std::string(100 * 1024, 'a'), std::string(MenuStore::NAME_LIMIT, 'a')},
        {"control characters", "Li\x1B[31mly\n", "Li[31mly"},
        {"broken bytes", "Ma\xC3x", "Max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        Settings::SetString("Name", c.stored);
        EXPECT_EQ(MenuStore::Name(), c.read);
        // The second read gives the same name without a second warning, which shows that the
        // cleaned name was written back.
        EXPECT_EQ(MenuStore::Name(), c.read);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
    }
    Settings::SetInt("Name", 5);
    EXPECT_EQ(MenuStore::Name(), "");
    // A number under the name's key is removed outright, unlike the bad numbers above, which are
    // replaced by a stored value.
    EXPECT_FALSE(Settings::HasKey("Name"));
}

class NameEntryTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        canvas = engine::UiFactory::CreateCanvas("Canvas")->GetGameObject();
        // The panel begins hidden so that the component added to it does not start before its
        // fields are set.
        panel = Panel("UserName", false, canvas);
        mainMenu = Panel("MainMenu", false, canvas);
        entry = panel->AddComponent<SceneManagment>();
        entry->InputText = field =
            engine::UiFactory::CreateInputField("Field", panel, "YOUR NAME", 60, {0, 0}, {600, 120});
        field->characterLimit = MenuStore::NAME_LIMIT;
        entry->WarningText = warning = Panel("Warning", false, panel);
        entry->MainMenu = mainMenu;
        entry->User_Name = panel;
        // Showing the panel comes last, after every field is assigned: on opening, the component
        // fills the input field from the stored name and so needs InputText.
        panel->SetActive(true);
        Step();
    }
    engine::GameObject *canvas = nullptr, *panel = nullptr, *mainMenu = nullptr, *warning = nullptr;
    SceneManagment* entry = nullptr;
    engine::UiInputField* field = nullptr;
};

TEST_F(NameEntryTest, AnEmptyNameShowsTheWarningAndKeepsThePanelOpen) {
    // Spaces alone count as empty because the name is trimmed before the test for emptiness. Both
    // entries run on the same panel, so the second starts with the warning already shown.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        field->SetText(typed);
        entry->mainmenu();
        EXPECT_TRUE(Shown(warning));
        EXPECT_TRUE(Shown(panel));
        EXPECT_FALSE(Shown(mainMenu));
        EXPECT_FALSE(Settings::HasKey("Name"));
    }
}

TEST_F(NameEntryTest, ANameIsStoredAndTheMainMenuComesBack) {
    field->SetText("  Ava  ");
    entry->mainmenu();
    EXPECT_FALSE(Shown(warning));
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(mainMenu));
    // The outer spaces are gone from the stored name as well as from NameText.
    EXPECT_EQ(Settings::GetString("Name"), "Ava");
    EXPECT_EQ(entry->NameText, "Ava");
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Ava"));

    // Opened again, the field starts from the stored name; the end of an edit accepts the notice.
    panel->SetActive(true);
    // The confirm button had hidden the panel; the frame after showing it again lets the component
    // refill the field.
    Step();
    EXPECT_EQ(field->Text(), "Ava");
    field->SetText("Bo");
    // The end of an edit updates NameText and marks the notice as accepted, but leaves the store's
    // name alone, so the two differ until the player confirms.
    entry->NameInfo();
    EXPECT_EQ(entry->NameText, "Bo");
    EXPECT_EQ(Settings::GetInt("PP"), 10);
    EXPECT_EQ(Settings::GetString("Name"), "Ava") << "only the confirm button stores the name";
}

} // namespace
} // namespace menu_test
