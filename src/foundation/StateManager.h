#pragma once
// A small generic state machine: states registered under enumeration keys, switched by key and
// stepped once per frame by their owner.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "foundation/State.h"

// A key of the machine: one value of one enumeration, with its printed name.
struct StateKey {
    std::type_index type = typeid(void);
    int value = 0;
    std::string name;

    // A key from an enumerator and the name it prints as.
    template <class Enum>
    static StateKey Of(Enum e, std::string name) {
        return {typeid(Enum), static_cast<int>(e), std::move(name)};
    }
    // Same enumeration and value; the name does not take part.
    bool operator<(const StateKey& o) const {
        return type != o.type ? type < o.type : value < o.value;
    }
    bool SameAs(const StateKey& o) const { return type == o.type && value == o.value; }
};

class StateManager {
public:
    // Key of the current state; none until the first change.
    const std::optional<StateKey>& CurrentStateKey() const { return _stateKey; }
    // The owner passed to Enter of every state that becomes current.
    void Configure(void* go) { owner = go; }
    // Registers a state under a key; a key registered twice throws and keeps the first.
    void AddState(const StateKey& key, std::unique_ptr<State> state);
    // Leaves the current state and enters the one under key; an unregistered key throws and
    // changes nothing.
    void ChangeState(const StateKey& key);
    // Runs Execute of the current state, if any.
    void UpdateExecute();

    State* CurrentState() const { return currentState; }
    State* LastState() const { return lastState; }

private:
    // Where the machine stands
    std::optional<StateKey> _stateKey;
    State* currentState = nullptr;
    State* lastState = nullptr;

    // Registered states and the owner handed to them
    std::map<StateKey, std::unique_ptr<State>> states;
    void* owner = nullptr;
};
