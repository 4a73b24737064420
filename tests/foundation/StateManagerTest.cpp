/*
 * Checks a state machine keyed by an enum, using states that write each call into one shared
 * journal. The fixture hands three states to the machine and keeps plain pointers to them for
 * setting hooks and comparing. A change exits the old state, makes the new one current, enters it
 * and then logs a line, so the journal and the log can differ in order. Refused calls must throw
 * and leave the machine as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StateManager.h"
#include "platform/core/LogCapture.h"

namespace {

// Unused is not registered by the fixture, which makes it the key for the error cases.
enum class Phase { Idle, Run, Stop, Unused };

// It stands in the same namespace as Phase, so the state machine finds it by argument-dependent
// lookup when it prints a key.
const char* EnumName(Phase phase) {
    switch (phase) {
        case Phase::Idle:
            return "Idle";
        case Phase::Run:
            return "Run";
        case Phase::Stop:
            return "Stop";
        case Phase::Unused:
            return "Unused";
    }
    return "?";
}

// There is no EnumName for this type, so its keys have to print as numbers.
enum class Nameless { Zero, One };

using Journal = std::vector<std::string>;

// A state that writes its calls into a journal; Enter may run an extra action.
class JournalState : public State {
public:
    JournalState(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}

    void Enter(const std::any& data) override {
        // The entry is written before the hook runs, so a change made inside the hook is
        // journalled after this Enter.
        journal.push_back(name + ".Enter");
        owner = data;
        if (onEnter) onEnter();
    }
    void Exit() override { journal.push_back(name + ".Exit"); }
    void Execute() override { journal.push_back(name + ".Execute"); }

    std::string name;
    Journal& journal;
    std::any owner;
    std::function<void()> onEnter;
};

class StateManagerTest : public ::testing::Test {
protected:
    StateManagerTest() {
        for (Phase key : {Phase::Idle, Phase::Run, Phase::Stop}) {
            auto state = std::make_unique<JournalState>(EnumName(key), journal);
            // The pointer is taken before the move; the machine owns the state from then on, and
            // the pointer holds as long as the machine does.
            states.push_back(state.get());
            machine.AddState(key, std::move(state));
        }
    }
    // Works because the constructor adds states in enum order: Idle 0, Run 1, Stop 2. Unused would
    // index past the end.
    JournalState& StateOf(Phase key) { return *states[static_cast<size_t>(key)]; }
    // The "Change state to" lines, in order.
    std::vector<std::string> ChangeLines() const {
        std::vector<std::string> out;
        // The machine logs its changes as warnings, so the level alone picks them out.
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
        return out;
    }

    engine::LogCapture log{engine::LogCapture::Stderr::Mute};
    // Declared before the machine so that it is destroyed after it: the machine's states hold a
    // reference to this journal.
    Journal journal;
    StateManager<Phase> machine;
    std::vector<JournalState*> states;
};

TEST_F(StateManagerTest, BeforeAnyChangeThereIsNoStateAndStepsDoNothing) {
    machine.UpdateExecute();

    EXPECT_FALSE(machine.CurrentStateKey().has_value());
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.LastState(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateManagerTest, ChangeLeavesTheOldStateBeforeEnteringTheNewOne) {
    Phase keyDuringEnter = Phase::Unused;
    // Reading the key inside Enter shows that the machine has already switched when the new state
    // is entered.
    StateOf(Phase::Run).onEnter = [&] { keyDuringEnter = *machine.CurrentStateKey(); };
    machine.ChangeState(Phase::Idle);
    machine.ChangeState(Phase::Run);
    machine.UpdateExecute();

    EXPECT_EQ(journal, (Journal{"Idle.Enter", "Idle.Exit", "Run.Enter", "Run.Execute"}));
    EXPECT_EQ(keyDuringEnter, Phase::Run);
    EXPECT_EQ(machine.CurrentStateKey(), Phase::Run);
    EXPECT_EQ(machine.CurrentState(), &StateOf(Phase::Run));
    EXPECT_EQ(machine.LastState(), &StateOf(Phase::Idle));
    EXPECT_EQ(ChangeLines(), (Journal{"Change state to: Idle", "Change state to: Run"}));
}

TEST_F(StateManagerTest, ChangeToTheCurrentKeyExitsAndEntersAgain) {
    machine.ChangeState(Phase::Run);
    machine.ChangeState(Phase::Run);

    // The same key is no shortcut: the state is left and entered again, and becomes its own last
    // state.
    EXPECT_EQ(journal, (Journal{"Run.Enter", "Run.Exit", "Run.Enter"}));
    EXPECT_EQ(machine.LastState(), &StateOf(Phase::Run));
    EXPECT_EQ(ChangeLines(), (Journal{"Change state to: Run", "Change state to: Run"}));
}

TEST_F(StateManagerTest, UnregisteredKeyRaisesAndChangesNothing) {
    machine.ChangeState(Phase::Idle);
    machine.ChangeState(Phase::Run);
    // Cleared so that an empty journal below proves the refused change did not even exit Run.
    journal.clear();

    try {
        machine.ChangeState(Phase::Unused);
        FAIL() << "no error raised";
    } catch (const StateError& e) {
        // The message is compared in full, with the key printed through EnumName.
        EXPECT_STREQ(e.what(), "State Unused selectionMode exist in state stack");
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentStateKey(), Phase::Run);
    EXPECT_EQ(machine.CurrentState(), &StateOf(Phase::Run));
    EXPECT_EQ(machine.LastState(), &StateOf(Phase::Idle));
    // Only the two changes that succeeded were logged.
    EXPECT_EQ(ChangeLines().size(), 2u);
}

TEST_F(StateManagerTest, UnregisteredFirstKeyLeavesTheMachineEmpty) {
    EXPECT_THROW(machine.ChangeState(Phase::Unused), StateError);
    EXPECT_FALSE(machine.CurrentStateKey().has_value());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(StateManagerTest, DuplicateKeyRaisesAndKeepsTheFirstState) {
    auto second = std::make_unique<JournalState>("Second", journal);

    EXPECT_THROW(machine.AddState(Phase::Idle, std::move(second)), StateError);
    machine.ChangeState(Phase::Idle);
    // An entry from Second here would mean the refused state had replaced the first one.
    EXPECT_EQ(journal, (Journal{"Idle.Enter"}));
}

TEST_F(StateManagerTest, ChangeInsideEnterLogsTheInnerChangeFirst) {
    // The inner change runs while the outer one is still inside Run's Enter, so Run is exited
    // before the outer call returns.
    StateOf(Phase::Run).onEnter = [&] { machine.ChangeState(Phase::Stop); };
    machine.ChangeState(Phase::Idle);
    machine.ChangeState(Phase::Run);

    EXPECT_EQ(journal, (Journal{"Idle.Enter", "Idle.Exit", "Run.Enter", "Run.Exit", "Stop.Enter"}));
    EXPECT_EQ(machine.CurrentStateKey(), Phase::Stop);
    // The inner change set Run as the last state, and the outer call does not overwrite that when
    // it resumes.
    EXPECT_EQ(machine.LastState(), &StateOf(Phase::Run));
    // A line is written after Enter returns, so Stop, entered inside Run's Enter, is logged before
    // Run.
    EXPECT_EQ(ChangeLines(),
              (Journal{"Change state to: Idle", "Change state to: Stop", "Change state to: Run"}));
}

TEST_F(StateManagerTest, EnterReceivesTheConfiguredOwner) {
    int owner = 7;
    machine.Configure(&owner);
    machine.ChangeState(Phase::Idle);

    // The cast must name the exact type passed to Configure, int*; any other type would throw.
    EXPECT_EQ(std::any_cast<int*>(StateOf(Phase::Idle).owner), &owner);
}

TEST(StateManagerKeyNames, KeysPrintByNameFunctionEnumNameOrNumber) {
    // Three sources of a key's name: EnumName found by lookup, a function given to the
    // constructor, and the plain number when neither exists.
    const StateManager<Phase> byAdl;
    const StateManager<Phase> byFunction([](Phase) { return "Given"; });
    const StateManager<Nameless> byNumber;

    EXPECT_EQ(byAdl.KeyName(Phase::Stop), "Stop");
    EXPECT_EQ(byFunction.KeyName(Phase::Stop), "Given");
    EXPECT_EQ(byNumber.KeyName(Nameless::One), "1");
}

} // namespace
