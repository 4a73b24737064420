#pragma once
// StateManager<Key>: a small state machine over an enumeration key. The owner configures it,
// registers each state once, changes to the first state and then steps it once per frame:
//
//   StateManager<GameState> machine;
//   machine.Configure(this);
//   machine.AddState(GameState::Init, std::make_unique<InitState>());
//   machine.ChangeState(GameState::Init);
//   machine.UpdateExecute();   // every frame
//
// Keys print as their enumerator's name: through the name function given to the constructor,
// else through an EnumName(Key) overload found by argument-dependent lookup, else as a number.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/State.h"
#include "foundation/StateError.h"
#include "platform/core/Log.h"

template <class Key>
requires std::is_enum_v<Key>
class StateManager {
public:
    // Prints a key.
    using NameFunction = const char* (*)(Key);

    // A machine printing its keys through EnumName(Key), or as numbers without one.
    StateManager() = default;
    // A machine printing its keys through `name`.
    explicit StateManager(NameFunction name) : nameOf(name) {}

    // The key of the last successful ChangeState; none before the first one.
    std::optional<Key> CurrentStateKey() const { return _stateKey; }
    // The current state and the one current before the last change (null when none).
    State* CurrentState() const { return currentState; }
    State* LastState() const { return lastState; }

    // Sets the owner handed to Enter of every state that becomes current.
    void Configure(std::any go) { owner = std::move(go); }
    // Registers a state under a key; a key already registered raises StateError and keeps the
    // first registration.
    void AddState(Key key, std::unique_ptr<State> state);
    // Leaves the current state (even when it is the one asked for) and enters the state of
    // `key`; an unregistered key raises StateError and changes nothing.
    void ChangeState(Key key);
    // Runs Execute of the current state, if there is one.
    void UpdateExecute();

    // The printed form of a key.
    std::string KeyName(Key key) const;

private:
    // Current state, by key and by object
    std::optional<Key> _stateKey;
    // Registered states, owned by the machine
    std::map<Key, std::unique_ptr<State>> states;
    State* currentState = nullptr;
    State* lastState = nullptr;
    // Handed to Enter
    std::any owner;
    // Prints keys; null: EnumName or the number
    NameFunction nameOf = nullptr;
};

template <class Key>
requires std::is_enum_v<Key>
void StateManager<Key>::AddState(Key key, std::unique_ptr<State> state) {
    if (states.contains(key))
        throw StateError(engine::Format("State {0} already exists in state stack", KeyName(key)));
    states.emplace(key, std::move(state));
}

template <class Key>
requires std::is_enum_v<Key>
void StateManager<Key>::ChangeState(Key key) {
    const auto found = states.find(key);
    if (found == states.end())
        throw StateError(engine::Format("State {0} selectionMode exist in state stack", KeyName(key)));
    if (currentState) {
        lastState = currentState;
        currentState->Exit();
    }
    _stateKey = key;
    currentState = found->second.get();
    currentState->Enter(owner);
    // Written after Enter: a change made inside Enter logs its own line first. A line of the
    // game's trace: in the log file, on the console only when it is verbose.
    engine::Log::Trace(engine::LogLevel::Warning, engine::Format("Change state to: {0}", KeyName(key)));
}

template <class Key>
requires std::is_enum_v<Key>
void StateManager<Key>::UpdateExecute() {
    if (currentState) currentState->Execute();
}

template <class Key>
requires std::is_enum_v<Key> std::string StateManager<Key>::KeyName(Key key)
const {
    if (nameOf) return nameOf(key);
    if constexpr (requires { EnumName(key); }) {
        return EnumName(key);
    } else {
        return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
    }
}
