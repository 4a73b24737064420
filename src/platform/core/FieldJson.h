#pragma once
// Designer fields from and to JSON: level files set a component's fields by name; the
// developer overlay shows them.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Json.h"

namespace engine {

// Sets the fields named in `object` (a JSON object) on the component. Every member must name a
// field the component lists and have the field's type; otherwise returns false with `error`
// saying which member and what was expected (e.g. "values: expected an array of integers").
bool LoadFields(Component& component, const Json& object, std::string& error);

// The component's fields as a JSON object (references shown as "<object>" or null).
Json FieldsToJson(Component& component);

// Names of the fields a component lists, in order.
std::vector<std::string> FieldNames(Component& component);

} // namespace engine
