#pragma once
// StateError: raised by a StateManager asked to change to a key it does not know, or to
// register a key twice.

#include <stdexcept>
#include <string>

class StateError : public std::runtime_error {
public:
    explicit StateError(const std::string& message);
};
