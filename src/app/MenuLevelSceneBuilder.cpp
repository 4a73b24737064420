#include "app/MenuLevelSceneBuilder.h"

#include <functional>
#include <string>

#include "app/GameScene.h"
#include "app/MenuWidgets.h"
#include "app/ScreenWidgets.h"
#include "art/baby/ArtCharacters.h"
#include "art/core/UiPalette.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "menu/MenuStore.h"
#include "menu/Rateus_FinalCode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "profile/UserData.h"
#include "run/Gameplay.h"

using engine::GameObject;
using engine::Rgba;
using engine::UiFactory;
using engine::Vec2;

namespace {

// --- designer values (canvas units of the 1080 x 1920 reference, from its centre) ---

// The music under a level: the menu's loop, quieter than the game's effects.
constexpr float MUSIC_VOLUME = 0.35f;
// Counts from the top edge, not the centre: BuildTapToPlay anchors the title there.
constexpr Vec2 LEVEL_AT{0.0f, -330.0f};
// Counts from the lower left corner, the {0, 0} given with the button.
constexpr Vec2 MENU_AT{60.0f, 60.0f};
constexpr float ROUND = 130.0f;
// The pause button: at the top left, level with the run's gem counter.
constexpr Vec2 PAUSE_AT{36.0f, -230.0f};
constexpr float PAUSE_SIZE = 110.0f;
// Leaves 100 units free on either side of the 1080 reference width.
constexpr float CARD_WIDTH = 880.0f;
constexpr Vec2 CARD_BUTTON{600.0f, 130.0f};
constexpr float TEXT_SIZE = 46.0f;
constexpr float STAR_SIZE = 130.0f;
// From centre to centre, so stars 130 wide stand 20 apart; keep it above STAR_SIZE or their tap
// areas overlap.
constexpr float STAR_GAP = 150.0f;

// The panels' operations, bound by reference.
struct Flow {
    engine::Ref<Game_Manager_Qim_Games> flow;
    // Turns a pointer to a manager method without arguments into a button's callback, so a builder
    // can write flow(&Game_Manager_Qim_Games::Retry) where a handler is wanted.
    std::function<void()> operator()(void (Game_Manager_Qim_Games::*op)()) const {
        return MenuWidgets::Bind(flow, op);
    }
};

// Takes the inner card that Dialog returns and switches off its parent, the whole dialog. The
// parent is what the manager must hold, since showing the card alone would leave it under an
// inactive object. Builders go on filling the card after this call.
GameObject* Hidden(GameObject* card) {
    card->Parent()->SetActive(false);
    return card->Parent();
}

// Tap-to-play: "LEVEL n", the hint, and the way back to the menu; a tap anywhere else starts
// the run.
void BuildTapToPlay(GameObject* canvas, Game_Manager_Qim_Games& manager, int level) {
    const Flow flow{&manager};
    // Left active, unlike the play panel and the dialogs, because the scene opens on it.
    GameObject* panel = UiFactory::CreateStretched("TapToPlayPanel", canvas)->GetGameObject();
    manager.GamePlay_Menu_Pannel = panel;
    engine::UiText* title = ScreenWidgets::Label("LevelText", panel, "LEVEL " + std::to_string(level), 130.0f,
                                                 LEVEL_AT, {900.0f, 170.0f});
    auto* rect = title->GetGameObject()->GetComponent<engine::RectTransform>();
    // Anchor and pivot move to the top centre together, so the title's top edge sits 330 units
    // below the top of the panel whatever the screen's height.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    ScreenWidgets::TapHint(panel);
    MenuWidgets::RoundButton("MenuButton", panel, "home", ScreenAction::Skip, MENU_AT, ROUND,
                             flow(&Game_Manager_Qim_Games::Back_MainMenu), {0.0f, 0.0f});
}

void BuildPlay(GameObject* canvas, Game_Manager_Qim_Games& manager) {
    const Flow flow{&manager};
    // Over the run: nothing but the pause button.
    GameObject* panel = UiFactory::CreateStretched("PlayPanel", canvas)->GetGameObject();
    // Starts off, or the pause button would show together with the tap-to-play panel.
    panel->SetActive(false);
    manager.GamePlay_Pannel = panel;
    MenuWidgets::RoundButton("PauseButton", panel, "pause", ScreenAction::Choose, PAUSE_AT, PAUSE_SIZE,
                             flow(&Game_Manager_Qim_Games::Puase_Pannel_On), {0.0f, 1.0f});
}

void BuildPause(GameObject* canvas, Game_Manager_Qim_Games& manager) {
    const Flow flow{&manager};
    // The three main buttons step down by 160 (180, 20, -140); at 130 high they leave 30 between
    // them.
    GameObject* card = ScreenWidgets::Dialog("Pause", canvas, "PAUSED", {CARD_WIDTH, 860.0f});
    manager.Level_Pause_Pannel = Hidden(card);
    MenuWidgets::Button("ResumeButton", card, "RESUME", ScreenAction::Collect, {0.0f, 180.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Puase_Pannel_oFF));
    MenuWidgets::Button("RestartButton", card, "RESTART", ScreenAction::Choose, {0.0f, 20.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Retry_gameplay));
    MenuWidgets::Button("MenuButton", card, "MENU", ScreenAction::Skip, {0.0f, -140.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Back_MainMenu));
    // The three methods share one signature, so a table of pointers can drive a single loop; a
    // method with arguments would not fit it.
    const struct {
        const char* name;
        const char* label;
        void (Game_Manager_Qim_Games::*op)();
    } links[] = {{"PrivacyButton", "PRIVACY", &Game_Manager_Qim_Games::pp_Btn},
                 {"RateButton", "RATE", &Game_Manager_Qim_Games::RateUs_Btn_Simple},
                 {"MoreGamesButton", "MORE", &Game_Manager_Qim_Games::MOreGames_Btn}};
    // Centres fall at -270, 0 and 270. At 240 wide the buttons are 30 apart and reach 390 either
    // way, inside the card's half width of 440. A fourth entry needs a new bound and new spacing.
    for (int i = 0; i < 3; ++i)
        MenuWidgets::Button(links[i].name, card, links[i].label, ScreenAction::Choose,
                            {float(i - 1) * 270.0f, -300.0f}, {240.0f, 96.0f}, flow(links[i].op));
}

// A number on a card with its word and a coin before it: "EARNED (coin) 40", "TOTAL (coin)
// 130". The word ends left of the middle; the coin and the number follow it, so a longer
// number grows to the right.
engine::UiText* CashLine(GameObject* card, const char* name, const char* word, float y, float size) {
    // Positions are measured from the middle of the line, which spans -360 to 360; WORD_END is the
    // fixed edge that the word, the coin and the number are all laid out from.
    constexpr float WIDTH = 720.0f, WORD_END = -40.0f, GAP = 16.0f;
    GameObject* line = UiFactory::CreateRect(name, card, {0.0f, y}, {WIDTH, size * 1.4f})->GetGameObject();
    // The word gets all the room from the line's left end to WORD_END: -40 + 360 = 320, centred at
    // -200.
    const float wordWidth = WORD_END + WIDTH * 0.5f;
    engine::UiText* prefix = ScreenWidgets::CardText("Word", line, word, size * 0.55f,
                                                     {WORD_END - wordWidth * 0.5f, 0.0f}, {wordWidth, size});
    prefix->wrap = false;
    // Right alignment keeps words of different length, such as EARNED and TOTAL, ending at the
    // same distance from their coins.
    prefix->alignment = engine::TextAnchor::MiddleRight;
    const float coin = size * 1.2f;
    // For size 100 the coin is 120 wide and centred at -40 + 16 + 60 = 36, so it covers -24 to 96.
    const float coinX = WORD_END + GAP + coin * 0.5f;
    UiFactory::CreateIcon("Coin", line, "cash", {coinX, 0.0f}, {coin, coin})->raycastTarget = false;
    // With size 100 the number starts at 36 + 60 + 16 = 112 and has 360 - 112 = 248 units. A
    // smaller size has a smaller coin and leaves more room: 291.2 at size 64.
    const float amountStart = coinX + coin * 0.5f + GAP;
    const float amountWidth = WIDTH * 0.5f - amountStart;
    engine::UiText* amount = ScreenWidgets::CardText(
        "Amount", line, "0", size, {amountStart + amountWidth * 0.5f, 0.0f}, {amountWidth, size * 1.3f});
    amount->wrap = false;
    amount->bold = true;
    // With wrapping off, a long amount has to shrink to stay within its width.
    amount->shrinkToFit = true;
    amount->alignment = engine::TextAnchor::MiddleLeft;
    // Only the number is returned, for the manager to rewrite; the word and the coin stay as
    // built.
    return amount;
}

void BuildComplete(GameObject* canvas, Game_Manager_Qim_Games& manager) {
    const Flow flow{&manager};
    GameObject* card = ScreenWidgets::Dialog("Complete", canvas, "LEVEL COMPLETE!", {CARD_WIDTH, 900.0f});
    manager.Level_Complete_Pannel = Hidden(card);
    // The middle star (i = 1) is 150 wide and 20 higher than its neighbours, which are 120 wide
    // and 170 to either side, so the row forms a shallow arch.
    for (int i = 0; i < 3; ++i) {
        engine::UiImage* star =
            UiFactory::CreateIcon("Star", card, "star", {float(i - 1) * 170.0f, i == 1 ? 200.0f : 180.0f},
                                  i == 1 ? Vec2{150.0f, 150.0f} : Vec2{120.0f, 120.0f});
        star->color = UiPalette::STAR;
        // The stars are decoration and must not catch taps.
        star->raycastTarget = false;
    }
    // The two amounts use different sizes, 100 and 64, so the reward stands out over the total.
    manager.RandomCash_txt = CashLine(card, "Reward", "EARNED", 30.0f, 100.0f);
    manager.Total_Cash_Text_Complete = CashLine(card, "Total", "TOTAL", -110.0f, 64.0f);
    MenuWidgets::Button("NextButton", card, "NEXT", ScreenAction::Collect, {0.0f, -290.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Next_Level));
}

void BuildFail(GameObject* canvas, Game_Manager_Qim_Games& manager) {
    const Flow flow{&manager};
    GameObject* card = ScreenWidgets::Dialog("Fail", canvas, "LEVEL FAILED", {CARD_WIDTH, 860.0f});
    manager.Level_Fail_Pannel = Hidden(card);
    ScreenWidgets::CardText("Text", card, "So close! Have another go: every level can be won.", TEXT_SIZE,
                            {0.0f, 170.0f}, {760.0f, 160.0f});
    manager.Total_Cash_Text_fail = CashLine(card, "Total", "TOTAL", 50.0f, 64.0f);
    // Calls Retry, whereas the pause card's RESTART calls Retry_gameplay; keep the two bindings
    // apart.
    MenuWidgets::Button("RetryButton", card, "RETRY", ScreenAction::Collect, {0.0f, -120.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Retry));
    MenuWidgets::Button("MenuButton", card, "MENU", ScreenAction::Skip, {0.0f, -280.0f}, CARD_BUTTON,
                        flow(&Game_Manager_Qim_Games::Back_MainMenu));
}

void BuildRateUs(GameObject* canvas, Game_Manager_Qim_Games& manager) {
    const Flow flow{&manager};
    GameObject* card = ScreenWidgets::Dialog("RateUs", canvas, "ENJOYING BABY RUN?", {CARD_WIDTH, 900.0f});
    manager.Rate_Us_Pannel = Hidden(card);
    // The prompt handles the star taps and holds the objects they concern, while the three buttons
    // below call the manager.
    auto* prompt = card->AddComponent<Rateus_FinalCode>();
    // The star callbacks capture this Ref and check it on each tap, so a tap after the prompt is
    // gone does nothing.
    const engine::Ref<Rateus_FinalCode> stars = prompt;
    ScreenWidgets::CardText("Text", card, "Tap a star to tell us how you like it.", TEXT_SIZE, {0.0f, 215.0f},
                            {760.0f, 100.0f});
    // Addresses of the prompt's own fields, so the loop can fill them by index. This list and taps
    // must stay in the same order, or a star would run another star's method.
    engine::Ref<GameObject>* filled[] = {&prompt->Star1, &prompt->Star2, &prompt->Star3, &prompt->Star4,
                                         &prompt->Star5};
    void (Rateus_FinalCode::*taps[])() = {&Rateus_FinalCode::Star_one, &Rateus_FinalCode::Star_Two,
                                          &Rateus_FinalCode::Star_Three, &Rateus_FinalCode::Star_Four,
                                          &Rateus_FinalCode::Star_Five};
    for (int i = 0; i < 5; ++i) {
        // Copied to a local for the callback to capture by value, since the array no longer exists
        // once the builder returns.
        const auto tap = taps[i];
        engine::UiButton* button =
            UiFactory::CreateButton("Star" + std::to_string(i + 1), card, "", UiPalette::CLEAR,
                                    {float(i - 2) * STAR_GAP, 80.0f}, {STAR_SIZE, STAR_SIZE}, [stars, tap] {
                                        if (Rateus_FinalCode* p = stars.Get()) (p->*tap)();
                                    });
        button->sharedClick = false;
        GameObject* object = button->GetGameObject();
        // The button's image serves as the backing of the star; its shadow is turned off so that
        // only the icons are seen.
        object->GetComponent<engine::UiImage>()->shadow = false;
        UiFactory::CreateIcon("Empty", object, "star_empty", {0.0f, 0.0f}, {STAR_SIZE, STAR_SIZE});
        // Made after the empty star with the same place and size, so that it covers it when
        // switched on.
        engine::UiImage* full =
            UiFactory::CreateIcon("Filled", object, "star", {0.0f, 0.0f}, {STAR_SIZE, STAR_SIZE});
        full->color = UiPalette::STAR;
        // A star starts empty; the prompt gets the filled image below and can show it without
        // touching the button.
        full->GetGameObject()->SetActive(false);
        *filled[i] = full->GetGameObject();
    }
    prompt->Rate_Us =
        MenuWidgets::Button("RateButton", card, "RATE US", ScreenAction::Collect, {0.0f, -110.0f},
                            CARD_BUTTON, flow(&Game_Manager_Qim_Games::RateusBtn))
            ->GetGameObject();
    prompt->Later = MenuWidgets::Button("LaterButton", card, "LATER", ScreenAction::Skip, {0.0f, -270.0f},
                                        {420.0f, 110.0f}, flow(&Game_Manager_Qim_Games::Later))
                        ->GetGameObject();
    GameObject* thanks =
        MenuWidgets::Button("ThanksButton", card, "THANKS!", ScreenAction::Collect, {0.0f, -110.0f},
                            CARD_BUTTON, flow(&Game_Manager_Qim_Games::Thanks))
            ->GetGameObject();
    // THANKS! occupies the same spot as RATE US, so only one of them may be active at a time, and
    // RATE US comes first.
    thanks->SetActive(false);
    prompt->Thanks = thanks;
}

} // namespace

void MenuLevelSceneBuilder::Build(engine::Scene& /*scene*/) {
    // The highest level number, not a count of files: levels 1, 2 and 5 give 5.
    const int levelCount = GameScene::DesignedLevelCount();
    const int stored = MenuStore::LevelNumber(levelCount);
    // Zero or a negative number falls back to level 1, while a stored 7 stays 7.
    const int level = stored > 0 ? stored : 1;
    // The run plays by the game's rules on a record of its own, which is never saved: the
    // player's profile comes out of the front-end as it went in. The front-end's progress
    // maps onto it so: "Level Number" is the record's level; the chosen character ("Index")
    // leads the snake in place of the worn skin; the no-ads choice is the player's; gems and
    // keys picked up stay on the record (the front-end pays its own cash, "TotalCash").
    if (Profile* profile = Profile::Instance()) {
        // A fresh record, so fields not set here keep the defaults of UserData instead of the
        // player's values.
        UserData record;
        record.level = level;
        record.firstOpen = false;
        // Read before UseStandIn replaces the record that the profile answers from.
        record.noAds = profile->NoAds();
        profile->UseStandIn(record);
    }
    Gameplay* game = GameScene::BuildRun(ArtCharacters::ModelName(MenuStore::Index()));

    GameObject* canvas = UiFactory::CreateCanvas("MenuLevelCanvas", MenuWidgets::SORT_ORDER)->GetGameObject();
    // Created ahead of the panels because the builders write their objects into its fields and
    // bind their buttons to it.
    auto* flow = canvas->AddComponent<Game_Manager_Qim_Games>();
    flow->level = level;
    flow->levelCount = levelCount;
    flow->Click_sound = MenuWidgets::ClickSource(canvas);
    flow->bg_sound = MenuWidgets::MusicSource(canvas, MUSIC_VOLUME);
    // Links the run to the manager, which in turn holds the panels built below.
    game->screens = flow;

    // Later panels lie over earlier ones on the shared canvas, so the dialogs follow the two
    // in-run panels.
    BuildTapToPlay(canvas, *flow, level);
    BuildPlay(canvas, *flow);
    BuildPause(canvas, *flow);
    BuildComplete(canvas, *flow);
    BuildFail(canvas, *flow);
    BuildRateUs(canvas, *flow);
    // Comes last so that it covers every other panel while a scene loads.
    flow->Loading_Pannel = MenuWidgets::LoadingPanel(canvas);
}
