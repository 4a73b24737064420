// The chest room: keys spent on chests, the gem prizes and the visit's best prize, the offer
// of three more keys, the close button and the hint.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToast.h"
#include "rules/GameConstanst.h"
#include "screens/ChestItemView.h"
#include "screens/ChestRoom.h"
#include "screens/ResultScreensFixture.h"
#include "skins/AssetManager.h"
#include "skins/SkinModel.h"

namespace {

using enum PlayerSkin;

// Plays visits to the chest room on top of an ended run and checks keys, prizes, buttons and coins
// after each opening. Enter sets the keys, creates the run and opens the room; chests are then
// opened either by pressing their buttons or by calling OpenChest directly. Which opening gives
// the best prize depends on bestPrizeIndex, drawn on entry, so tests that need a certain outcome
// overwrite it after Enter and before the first opening. Profile, room and run are shared by these
// steps, which makes their order matter.
class ChestRoomTest : public screens_testing::ResultScreensFixture {
protected:
    // The room over a game scene, entered with `keys` keys.
    ChestRoom& Enter(int keys) {
        // Keys are set before the room opens, because the room trims them to three on entry.
        Get<Profile>().SetKeyAmount(keys);
        game = &EndedRun(0, true);
        Open(SceneID::ChestRoom);
        ChestRoom* room = Find<ChestRoom>();
        if (!room) throw std::runtime_error("no chest room");
        return *room;
    }
    // Taps chest i as the player does.
    void Tap(const ChestRoom& room, size_t i) { Press(room.chests.at(i)->GetComponent<engine::UiButton>()); }
    // Opens chests one after another, taking the offer when the keys run out; returns the
    // prize of each opening.
    std::vector<ChestItemView::ChestItemData> OpenAll(ChestRoom& room, int openings) {
        std::vector<ChestItemView::ChestItemData> prizes;
        for (int i = 0; i < openings; ++i) {
            // A visit has three keys and at most two offers of three, so this can serve no more
            // than 3 + 3 + 3 = 9 openings.
            if (Get<Profile>().KeyAmount() <= 0) Press(room.get3KeyButton.Get());
            // The index wraps, so a tenth opening would return to chest 0 of nine.
            ChestItemView& chest = *room.chests.at(size_t(i) % room.chests.size());
            room.OpenChest(chest);
            // The prize is copied, since opening the same chest again gives it new data.
            prizes.push_back(chest.data);
        }
        return prizes;
    }
    // Reads the button's own flag, whatever the state of its parents.
    static bool Shown(const engine::Ref<engine::UiButton>& button) {
        return button->GetGameObject()->ActiveSelf();
    }
    static bool Spent(const engine::Ref<engine::UiImage>& key) { return key->color == ChestRoom::KEY_SPENT; }

    Gameplay* game = nullptr;
};

TEST_F(ChestRoomTest, AVisitStartsWithThreeKeysAndTheHint) {
    ChestRoom& room = Enter(5);
    EXPECT_EQ(Get<Profile>().KeyAmount(), 3) << "keys above three are dropped";
    EXPECT_EQ(room.chests.size(), 9u);
    EXPECT_EQ(room.openCount, 0);
    // The index counts openings from zero: 4 means the fifth opening, while 9 lies past the last
    // possible one (index 8), so the best prize then never comes.
    EXPECT_GE(room.bestPrizeIndex, 4);
    EXPECT_LE(room.bestPrizeIndex, 9);
    EXPECT_TRUE(room.guideText->ActiveSelf());
    EXPECT_FALSE(Shown(room.get3KeyButton));
    EXPECT_FALSE(Shown(room.closeButton));
}

TEST_F(ChestRoomTest, ThreeOpeningsSpendTheKeysAndBringTheOfferAndTheCloseButton) {
    ChestRoom& room = Enter(5);
    RunSeconds(0.5f);
    const struct {
        int keysLeft;
        bool offer, close, guide;
    } after[] = {{2, false, false, true}, {1, false, false, true}, {0, true, true, false}};
    // Each row is the state after one tap; the offer, the close button and the vanished hint all
    // arrive together with the last key spent.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Tap(room, i);
        EXPECT_EQ(Get<Profile>().KeyAmount(), after[i].keysLeft);
        EXPECT_EQ(room.openCount, int(i) + 1);
        EXPECT_EQ(Shown(room.get3KeyButton), after[i].offer);
        EXPECT_EQ(Shown(room.closeButton), after[i].close);
        EXPECT_EQ(room.guideText->ActiveSelf(), after[i].guide);
        // Key icons go out from the right: with one key left, icon 0 stays lit and icons 1 and 2
        // are spent.
        for (size_t k = 0; k < room.keys.size(); ++k)
            EXPECT_EQ(Spent(room.keys[k]), int(k) >= after[i].keysLeft) << k;
        const ChestItemView& chest = *room.chests[i];
        EXPECT_FALSE(chest.chest()->ActiveSelf());
        EXPECT_TRUE(chest.gemGroup()->ActiveSelf());
        EXPECT_EQ(chest.gem()->GetComponent<engine::UiText>()->text, std::to_string(chest.data.gem));
    }
    // The best prize cannot come before the fifth opening, so all three are gem prizes, and the
    // coins started at zero.
    EXPECT_EQ(Get<Profile>().Coins(),
              room.chests[0]->data.gem + room.chests[1]->data.gem + room.chests[2]->data.gem);
}

TEST_F(ChestRoomTest, ATapWithoutKeysOnlyAsksForMore) {
    ChestRoom& room = Enter(3);
    OpenAll(room, 3);
    const int coins = Get<Profile>().Coins();
    // Chest 4 is still closed after chests 0 to 2 were opened, so a refused tap must leave it
    // closed.
    Tap(room, 4);
    EXPECT_EQ(engine->Module<engine::UiToast>().Message(), "Need more key");
    EXPECT_EQ(room.openCount, 3);
    EXPECT_EQ(Get<Profile>().Coins(), coins);
    EXPECT_EQ(Get<Profile>().KeyAmount(), 0);
    EXPECT_TRUE(room.chests[4]->chest()->ActiveSelf());
}

TEST_F(ChestRoomTest, TheOfferComesTwiceAtMostAndAnOpenedChestOpensAgain) {
    ChestRoom& room = Enter(3);
    // Keeps the best prize out of all nine openings, whose indexes run from 0 to 8.
    room.bestPrizeIndex = 9;
    // Nine openings, all on the same chest: each accepted tap is a new opening.
    for (int i = 0; i < 9; ++i) {
        // The keys run out before openings 3 and 6, so the offer is taken exactly twice.
        if (Get<Profile>().KeyAmount() <= 0) {
            ASSERT_TRUE(Shown(room.get3KeyButton)) << "opening " << i;
            Press(room.get3KeyButton.Get());
            EXPECT_EQ(Get<Profile>().KeyAmount(), 3);
            EXPECT_FALSE(Shown(room.get3KeyButton));
        }
        room.OpenChest(*room.chests[0]);
    }
    EXPECT_EQ(room.openCount, 9);
    EXPECT_EQ(Get<Profile>().KeyAmount(), 0);
    EXPECT_FALSE(Shown(room.get3KeyButton)) << "no third offer";
    EXPECT_TRUE(Shown(room.closeButton));
    EXPECT_FALSE(room.guideText->ActiveSelf());
}

TEST_F(ChestRoomTest, GemPrizesAreFiftyToTwoHundredFiftyAndAtNineTheBestPrizeNeverShows) {
    ChestRoom& room = Enter(3);
    room.bestPrizeIndex = 9;
    std::set<int> amounts;
    int paid = 0;
    for (const auto& prize : OpenAll(room, 9)) {
        EXPECT_FALSE(prize.IsSkinPrize());
        EXPECT_EQ(prize.gem % 50, 0);
        amounts.insert(prize.gem);
        paid += prize.gem;
    }
    for (const auto& chest : room.chests) EXPECT_FALSE(chest->special()->ActiveSelf());
    // The set is sorted, so its first and last entries are the smallest and largest prize.
    EXPECT_GE(*amounts.begin(), 50);
    EXPECT_LE(*amounts.rbegin(), 250);
    EXPECT_EQ(Get<Profile>().Coins(), paid);
    EXPECT_EQ(Get<Profile>().CurrentSkin(), Default);
}

TEST_F(ChestRoomTest, ASkinBestPrizeAtTheFifthOpeningIsWornAtOnceAndPaysNoGems) {
    ChestRoom& room = Enter(3);
    room.bestPrizeIndex = 4;
    // Default stands for no skin reward, so this makes sure that a skin was really drawn.
    ASSERT_NE(room.rewardSkin, Default);
    ASSERT_TRUE(room.itemPreview);
    EXPECT_EQ(room.itemPreview->GetGameObject()->Parent(), room.bestPrizeWraper.Get());
    EXPECT_EQ(room.itemPreview->GetGameObject()->Child(0)->Layer(), GameConstanst::UILayer);
    EXPECT_FALSE(room.gemsModel->ActiveSelf());
    // Checked through the whole hierarchy, because a hidden parent is enough to keep the small
    // preview out of sight.
    EXPECT_FALSE(room.itemPreviewMini->GetGameObject()->ActiveInHierarchy())
        << "not shown before a chest reveals it";

    // Four openings use up the three keys, take one offer and leave two keys, so openCount is 4
    // and the next opening matches bestPrizeIndex.
    const std::vector<ChestItemView::ChestItemData> prizes = OpenAll(room, 4);
    const int coinsBefore = Get<Profile>().Coins();
    // Chests 0 to 3 are open; taking the last one shows that the prize follows the number of
    // openings, not the chest's place.
    ChestItemView& chest = *room.chests[8];
    room.OpenChest(chest);
    EXPECT_EQ(prizes.size(), 4u);
    EXPECT_TRUE(chest.data.IsSkinPrize());
    EXPECT_TRUE(chest.special()->ActiveSelf());
    EXPECT_TRUE(chest.itemGroup()->ActiveSelf());
    EXPECT_FALSE(chest.gemGroup()->ActiveSelf());
    // The single small preview is moved under the model of the chest that revealed it.
    EXPECT_EQ(room.itemPreviewMini->GetGameObject()->Parent(), chest.model());
    EXPECT_TRUE(room.itemPreviewMini->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Get<Profile>().CurrentSkin(), room.rewardSkin);
    EXPECT_TRUE(Get<Profile>().OwnedSkin(room.rewardSkin));
    EXPECT_EQ(Get<Profile>().Coins(), coinsBefore) << "the skin prize's 10 gems are not paid";
}

TEST_F(ChestRoomTest, WithEverySkinOwnedTheBestPrizeIsHundredsOfGems) {
    // With nothing left to unlock, the room has no skin to draw and offers gems instead. This must
    // happen before Enter, where the best prize is chosen.
    for (PlayerSkin s : AssetManager::UNLOCK_SKIN_LIST) Get<Profile>().UnlockSkin(s);
    std::set<int> bests;
    for (int visit = 0; visit < 12; ++visit) {
        ChestRoom& room = Enter(3);
        EXPECT_EQ(room.rewardSkin, Default);
        EXPECT_TRUE(room.gemsModel->ActiveSelf());
        EXPECT_FALSE(room.itemPreview);
        bests.insert(room.bestPrize.gem);
        // Makes the very first opening pay the best prize, so one key per visit is enough.
        room.bestPrizeIndex = 0;
        const int coins = Get<Profile>().Coins();
        room.OpenChest(*room.chests[0]);
        EXPECT_EQ(Get<Profile>().Coins(), coins + room.bestPrize.gem);
        EXPECT_TRUE(room.chests[0]->special()->ActiveSelf());
        // The room is closed and a frame stepped before the next Enter, so that the lookup there
        // finds the new room and not this one.
        Get<SceneMaster>().CloseScene(SceneID::ChestRoom);
        Step();
    }
    for (int gems : bests) {
        EXPECT_EQ(gems % 100, 0);
        EXPECT_GE(gems, 500);
        EXPECT_LE(gems, 1000);
    }
    // Twelve visits must give at least two different amounts, which shows that the prize is drawn
    // anew on each visit.
    EXPECT_GT(bests.size(), 1u);
}

TEST_F(ChestRoomTest, WithoutAModelForTheDrawnSkinTheBestPrizeFallsBackToGems) {
    // The prefabs go before Enter, because the room builds the skin's preview model while it
    // opens.
    engine::Prefabs::Clear();
    ChestRoom& room = Enter(3);
    EXPECT_FALSE(room.bestPrize.IsSkinPrize());
    EXPECT_GE(room.bestPrize.gem, 500);
    EXPECT_TRUE(room.gemsModel->ActiveSelf());
}

TEST_F(ChestRoomTest, ClosingStartsTheNextRunAndKeepsTheKeysLeft) {
    ChestRoom& room = Enter(3);
    OpenAll(room, 4);
    // Three keys are spent, the offer brings three more and the fourth opening takes one, leaving
    // two.
    EXPECT_EQ(Get<Profile>().KeyAmount(), 2);
    // The handle turns false once its object is destroyed, which the raw pointer could not tell;
    // it has to be taken while the old run is still alive.
    const engine::Ref<Gameplay> before = game;
    Press(room.closeButton.Get());
    Step();
    EXPECT_EQ(Loaded("ChestRoom"), 0);
    // The close button replaces the game scene as well: the old run is gone and a new controller
    // has taken its place.
    EXPECT_FALSE(before);
    EXPECT_NE(Gameplay::Instance, nullptr);
    EXPECT_EQ(Get<Profile>().KeyAmount(), 2);
}

} // namespace
