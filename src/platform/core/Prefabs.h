#pragma once
// Templates built in code and looked up by name through the resource store ("Dress2Model",
// "BabyElement"): the art and element builders register a builder per name; the template is
// built on first use and kept, and callers copy it with Instantiate.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Prefabs {
public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;

    // Registers (or replaces) the builder of a template; a built template of that name is dropped.
    static void Register(std::string name, Builder builder);
    // Whether a builder is registered under the name.
    static bool Has(std::string_view name);
    // The template of that name, built on first use; nullptr when none is registered.
    static const GameObject* Load(std::string_view name);
    // Forgets every builder and template (tests, shutdown).
    static void Clear();
};

} // namespace engine
