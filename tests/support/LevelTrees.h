#pragma once
// Compares two level trees object by object: names, active flags, local transforms, the
// classes of the components and every designer field a file can set (references aside).

#include <string>

#include "platform/core/GameObject.h"

namespace testing_support {

// Empty when the trees are the same; otherwise where they first differ and how
// ("Level7/Road/GroupElement: field position 20 against 25").
std::string TreeDifference(const engine::GameObject& a, const engine::GameObject& b);

} // namespace testing_support
