#pragma once
// The templates of every element kind, built in code: the object tree each kind reads (its
// colliders on the element layer, the blocks, columns, cubes, numbers, fragments, models and
// effects) with placeholder visuals of primitive shapes in bright colours. Each is registered
// in engine::Prefabs under the kind's name and as an element kind of the level files, so a
// level names the kind and sets only its designer fields.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

class ElementTemplates {
public:
    // Registers every kind in engine::Prefabs and in the level loader's kinds (each level
    // object is a copy of the prefab). Safe to call again.
    static void Register();
    // Builds the template of one kind; nullptr for a name that is no element kind.
    static std::unique_ptr<engine::GameObject> Build(std::string_view kind);
    // The names of every element kind, in the order they are registered.
    static const std::vector<std::string>& Kinds();
};
