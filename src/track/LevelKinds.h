#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

// Where a kind may stand in a level file.
enum class LevelKindCategory {
    Part,          // a level part, directly below the level
    Element,       // a track element, in the element tree of a part
    Scenery,       // a scenery object, in a theme variant of a scenery holder
    SceneryHolder, // the holder of a part's theme variants
    Plain,         // an object without a component, allowed in element trees and scenery
};

// One kind of object a level file can name.
struct LevelKind {
    using Factory = std::function<std::unique_ptr<engine::GameObject>()>;

    LevelKind() = default;
    LevelKind(std::string kindName, LevelKindCategory kindCategory, Factory factory)
        : name(std::move(kindName)), category(kindCategory), make(std::move(factory)) {}

    std::string name;
    LevelKindCategory category = LevelKindCategory::Plain;
    // Makes the kind's template tree; the root's first component is the kind's component,
    // which receives the designer fields of the file (a plain kind has none)
    Factory make;

    // The tree `make` gives, made on first use and kept while the kind is registered: the
    // loader copies it for every object of the kind, so a level with a hundred gems builds
    // the gem once. nullptr when the kind makes nothing.
    const engine::GameObject* Template() const;

private:
    mutable std::shared_ptr<const engine::GameObject> made;
};

// The kinds level files can name, by name. The track's own kinds (GroupPath, AirLine,
// FinishLine, FinishLinePlus, GroupElement, EnvironmentPart and the plain "Object") are there
// from the start; element and scenery kinds are registered by the code that owns their art.
class LevelKinds {
public:
    // Registers a kind, replacing one of the same name.
    static void Register(std::string name, LevelKindCategory category, LevelKind::Factory make);
    // Registers a kind whose template is one object named after the kind carrying a T.
    template <class T>
    static void Register(std::string name, LevelKindCategory category) {
        Register(name, category, OneObject<T>(name));
    }
    // A factory of one object of that name carrying a default T.
    template <class T>
    static LevelKind::Factory OneObject(std::string name) {
        return [name = std::move(name)] {
            auto root = engine::GameObject::CreateTemplate(name);
            root->AddComponent<T>();
            return root;
        };
    }
    // The kind of that name, or nullptr.
    static const LevelKind* Find(std::string_view name);
    // Names of the kinds of a category, sorted.
    static std::vector<std::string> Names(LevelKindCategory category);
    // Drops every registered kind and puts the track's own kinds back (tests).
    static void Reset();
};
