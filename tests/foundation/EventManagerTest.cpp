/*
 * Checks the event bus, which keeps a list of listeners per event and calls them in order with a
 * sender and a payload. Most listeners here are components that write their object's name into a
 * journal owned by the fixture, so comparing the journal shows who was called and in what order.
 * Part of the tests change the list while a delivery is running; others cover removal by equality
 * and listeners whose target is gone. Destroyed objects and scene loads need a Step before their
 * result can be checked.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/OnEvent.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

// A screen-like listener that records its calls in a journal shared by the test.
class BusListener : public engine::ComponentT<BusListener> {
public:
    // The name is written before the hook runs, so the journal keeps the call order even when the
    // hook changes the bus.
    void OnCoinChange(GameEvent, engine::Component*, const std::any&) {
        journal->push_back(GetGameObject()->Name());
        if (onCall) onCall(*this);
    }
    // A second handler with the same signature, so that two listeners can share a target and still
    // differ.
    void OnOther(GameEvent, engine::Component*, const std::any&) {
        journal->push_back(GetGameObject()->Name() + ".other");
    }

    // Builds a new OnEvent on each call. It still matches one registered earlier, because equality
    // looks at target and handler.
    OnEvent Listener() { return OnEvent::Of(this, &BusListener::OnCoinChange); }

    // Borrowed from the fixture and read without a null check, so it must be set before an event
    // arrives.
    std::vector<std::string>* journal = nullptr;
    // Optional; when set, it runs inside the delivery and gets the listener itself, which lets a
    // test alter the list halfway.
    std::function<void(BusListener&)> onCall;
};

namespace {

constexpr GameEvent COIN = GameEvent::OnCoinChange;

class EventManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        bus = EventManager::Instance();
    }

    // The object's name becomes the journal entry, so names must differ within a test for the
    // order to be readable.
    BusListener* Listener(const char* name) {
        BusListener* l = Make(name)->AddComponent<BusListener>();
        l->journal = &journal;
        return l;
    }
    // Sends no sender and an empty payload, which suits handlers that ignore both.
    void Post() { bus->PostNotification(COIN, nullptr, {}); }

    EventManager* bus = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventManagerTest, ListenersAreCalledInRegistrationOrderWithSenderAndPayload) {
    BusListener* a = Listener("a");
    engine::Component* seenSender = nullptr;
    int seenParam = 0;
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(
        COIN, OnEvent::Tagged(nullptr, "probe", [&](GameEvent e, engine::Component* s, const std::any& p) {
            EXPECT_EQ(e, COIN);
            seenSender = s;
            // any_cast throws std::bad_any_cast unless the payload holds exactly an int, as the 42
            // posted below does.
            seenParam = std::any_cast<int>(p);
            journal.push_back("tagged");
        }));

    bus->PostNotification(COIN, a, 42);

    EXPECT_EQ(journal, (Journal{"a", "tagged"}));
    EXPECT_EQ(seenSender, a);
    EXPECT_EQ(seenParam, 42);
}

TEST_F(EventManagerTest, ListenerAddedTwiceIsCalledTwiceAndOneRemovalTakesOneCopy) {
    BusListener* a = Listener("a");
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(COIN, a->Listener());

    Post();
    EXPECT_EQ(journal, (Journal{"a", "a"}));

    journal.clear();
    // Two equal entries are registered and one removal takes one of them, so adds and removals
    // have to be paired.
    bus->RemoveEvent(COIN, a->Listener());
    Post();
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(EventManagerTest, ListenerAppendedDuringDeliveryIsCalledInTheSamePost) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    // The new listener lands behind the one being called and is still reached. The delivery
    // therefore follows the live list and not a snapshot taken at the start.
    a->onCall = [this, b](BusListener&) { bus->AddListener(COIN, b->Listener()); };
    bus->AddListener(COIN, a->Listener());

    Post();

    EXPECT_EQ(journal, (Journal{"a", "b"}));
}

TEST_F(EventManagerTest, ListenerRemovingItselfMakesTheNextOneSkippedInThatPost) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    BusListener* c = Listener("c");
    // With a, b, c in the list, a is at position 0 when it removes itself. b moves to 0 and the
    // delivery goes on at 1, which is c. b is passed over for that post alone and is called again
    // in the next one.
    a->onCall = [this](BusListener& self) { bus->RemoveEvent(COIN, self.Listener()); };
    for (BusListener* l : {a, b, c}) bus->AddListener(COIN, l->Listener());

    Post();
    EXPECT_EQ(journal, (Journal{"a", "c"}));

    journal.clear();
    Post();
    EXPECT_EQ(journal, (Journal{"b", "c"}));
}

TEST_F(EventManagerTest, ListenerDroppingTheWholeListEndsTheDelivery) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    // The list disappears while it is being delivered, so the bus must stop there without reading
    // the next entry, and b is not called.
    a->onCall = [this](BusListener&) { bus->RemoveEvent(COIN); };
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(COIN, b->Listener());

    Post();

    EXPECT_EQ(journal, (Journal{"a"}));
    EXPECT_FALSE(bus->HasList(COIN));
}

TEST_F(EventManagerTest, ListenerEqualityFollowsTargetAndHandler) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    // A std::function cannot be compared with another one, so tagged listeners are told apart by
    // target and tag. Sharing one lambda here makes the tag the single difference in those rows.
    const auto noop = [](GameEvent, engine::Component*, const std::any&) {};
    struct Case {
        const char* what = nullptr;
        OnEvent left;
        OnEvent right;
        bool equal = false;
    };
    const Case cases[] = {
        {"same target and handler, built twice", a->Listener(), OnEvent::Of(a, &BusListener::OnCoinChange),
         true},
        {"other target", a->Listener(), b->Listener(), false},
        {"other handler", a->Listener(), OnEvent::Of(a, &BusListener::OnOther), false},
        {"same target and tag", OnEvent::Tagged(a, "t", noop), OnEvent::Tagged(a, "t", noop), true},
        {"other tag", OnEvent::Tagged(a, "t", noop), OnEvent::Tagged(a, "u", noop), false},
        {"tag against handler", OnEvent::Tagged(a, "t", noop), a->Listener(), false},
        {"empty against empty", OnEvent{}, OnEvent{}, true},
        {"empty against handler", OnEvent{}, a->Listener(), false},
    };
    // The row's description is printed on failure, as the loop would otherwise not tell which case
    // broke.
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST_F(EventManagerTest, RemovalWithAFreshlyBuiltListenerRemovesTheRegisteredOne) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(COIN, b->Listener());

    bus->RemoveEvent(COIN, OnEvent::Of(a, &BusListener::OnCoinChange));
    bus->RemoveEvent(COIN, OnEvent::Of(b, &BusListener::OnOther)); // not registered: nothing
    Post();

    EXPECT_EQ(journal, (Journal{"b"}));
}

TEST_F(EventManagerTest, RemovingTheLastListenerLeavesAnEmptyListUntilTheCleanUp) {
    BusListener* a = Listener("a");
    bus->AddListener(COIN, a->Listener());
    bus->RemoveEvent(COIN, a->Listener());

    // A list with no entries is not the same as no list: HasList stays true at a count of 0 until
    // RemoveRedundancies drops the list.
    EXPECT_TRUE(bus->HasList(COIN));
    EXPECT_EQ(bus->ListenerCount(COIN), 0u);
    Post();
    EXPECT_TRUE(journal.empty());

    bus->RemoveRedundancies();
    EXPECT_FALSE(bus->HasList(COIN));
    Post();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, OneArgumentRemoveEventDropsEveryOwnersListeners) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(COIN, b->Listener());
    // The same listener also waits for a second event, which must survive the removal below. The
    // journal's single "a" comes from that event.
    bus->AddListener(GameEvent::OnLevelChange, a->Listener());

    bus->RemoveEvent(COIN);
    Post();
    bus->PostNotification(GameEvent::OnLevelChange);

    EXPECT_FALSE(bus->HasList(COIN));
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(EventManagerTest, RemovingFromAnEventWithoutAListDoesNothing) {
    bus->RemoveEvent(COIN, OnEvent{});
    bus->RemoveEvent(COIN);
    Post();

    EXPECT_FALSE(bus->HasList(COIN));
    // Stricter than counting errors: no log line of any level may appear.
    EXPECT_EQ(log->Lines().size(), 0u);
}

TEST_F(EventManagerTest, ListenerOfADestroyedTargetIsNotCalled) {
    BusListener* a = Listener("a");
    BusListener* b = Listener("b");
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(COIN, b->Listener());
    engine::Destroy(a->GetGameObject());
    Step();

    Post();

    EXPECT_EQ(journal, (Journal{"b"}));
    // The dead listener is skipped but its entry stays, so the count is still 2. A post does not
    // tidy the list.
    EXPECT_EQ(bus->ListenerCount(COIN), 2u);
}

TEST_F(EventManagerTest, CompletedSceneLoadCleansUpEmptyAndDeadListeners) {
    BusListener* a = Listener("a");
    BusListener* dead = Listener("dead");
    // The list gets an empty entry, one whose target is about to be destroyed, and a live one, of
    // which the last alone should remain.
    bus->AddListener(COIN, OnEvent{});
    bus->AddListener(COIN, dead->Listener());
    bus->AddListener(COIN, a->Listener());
    bus->AddListener(GameEvent::OnLevelChange, OnEvent{});
    engine::Destroy(dead->GetGameObject());
    Step();
    engine::SceneManager::AddToBuildList("Screen", nullptr);
    engine::SceneManager::LoadSceneAsync("Screen");

    // The load completes in this step and triggers the cleanup; the test does not call
    // RemoveRedundancies itself.
    Step();

    EXPECT_EQ(bus->ListenerCount(COIN), 1u);
    // This event had nothing but an empty listener, so its whole list goes.
    EXPECT_FALSE(bus->HasList(GameEvent::OnLevelChange));
    Post();
    EXPECT_EQ(journal, (Journal{"a"}));
}

TEST_F(EventManagerTest, BusSurvivesAGameSceneReloadWithItsListeners) {
    // A listener without a target does not depend on an object of the scene being replaced, so the
    // test shows whether the bus itself keeps its list.
    bus->AddListener(COIN,
                     OnEvent::Tagged(nullptr, "hud", [this](GameEvent, engine::Component*, const std::any&) {
                         journal.push_back("hud");
                     }));
    engine::SceneManager::AddToBuildList("Gameplay", nullptr);
    engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
    Step();

    EXPECT_EQ(EventManager::Instance(), bus);
    Post();
    EXPECT_EQ(journal, (Journal{"hud"}));
}

} // namespace
