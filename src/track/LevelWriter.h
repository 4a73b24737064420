#pragma once

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

// A level tree written back as a level file, in the format LevelLoader reads: a file read and
// written again is the same level. Every object is written as the registered kind (LevelKinds)
// that makes it, with only what differs from that kind's template: its name, active flag,
// transform, designer fields (references are never written) and the children the file added.
//
// What the level puts in place by itself is left out: the place of every part after the first
// (the parts follow one another), the place of an element its road puts on the road (offset of
// 0 or more), and which scenery variant shows (the level's theme picks it). Numbers are
// written in their shortest form ("0.3", not "0.30000001192092896"); an object or array that
// fits on a line of MAX_LINE columns stays on one line.
class LevelWriter {
public:
    static constexpr int MAX_LINE = 110;

    // The level file of a level tree (its root carries the Level); nothing, with an error line
    // naming the object ("parts[1].elements[4]: ..."), when an object is no registered kind.
    static std::optional<std::string> ToText(const engine::GameObject& level, std::string& error);
    // The same as a document.
    static std::optional<engine::OrderedJson> ToJson(const engine::GameObject& level, std::string& error);
    // A document as the writer lays it out.
    static std::string Layout(const engine::OrderedJson& document);
};
