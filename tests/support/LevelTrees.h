#pragma once
// Compares two level trees object by object: names, active flags, local transforms, the
// classes of the components and every designer field a file can set (references aside).

#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace testing_support {

// A level template from level file text (root named `name`); a failed read fails the test
// with the loader's error line.
std::unique_ptr<engine::GameObject> ReadLevelText(const std::string& text, const std::string& name = "Level");
// The level file the writer makes of a tree; a refusal fails the test with the writer's line.
std::string WrittenLevelText(const engine::GameObject& tree);

// Empty when the trees are the same; otherwise where they first differ and how
// ("Level7/Road/GroupElement: field position 20 against 25").
std::string TreeDifference(const engine::GameObject& a, const engine::GameObject& b);

} // namespace testing_support
