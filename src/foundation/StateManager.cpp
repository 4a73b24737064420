/*
 * Holds states by key and switches between them, running the old state's Exit before the new
 * state's Enter.
 */
#include "foundation/StateManager.h"

#include <stdexcept>

#include "platform/core/Log.h"

void StateManager::AddState(const StateKey& key, std::unique_ptr<State> state) {
    if (states.contains(key)) throw std::invalid_argument("An item with the same key has already been added: " + key.name);
    states.emplace(key, std::move(state));
}

void StateManager::ChangeState(const StateKey& key) {
    const auto it = states.find(key);
    // Checked before anything is touched, so an unknown key leaves the current state running.
    if (it == states.end()) throw std::out_of_range("State " + key.name + " selectionMode exist in state stack");
    if (currentState) {
        lastState = currentState;
        currentState->Exit();
    }
    // Set before Enter, so code run from Enter already sees the new key.
    _stateKey = key;
    currentState = it->second.get();
    currentState->Enter(owner);
    engine::Log::Warning("Change state to: " + key.name);
}

void StateManager::UpdateExecute() {
    if (currentState) currentState->Execute();
}
