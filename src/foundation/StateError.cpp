/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "foundation/StateError.h"

StateError::StateError(const std::string& message) : std::runtime_error(message) {}
