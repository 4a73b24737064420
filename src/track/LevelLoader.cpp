/*
 * Turns the JSON text of a level into a template tree of game objects, or into one line that names
 * the file, the path of the first bad value and what was expected there. Load() serves numbered
 * levels through a cache checked by path, time and size, while ReadAsset() reads by asset name and
 * caches nothing. Both pass through ReadFile(), which bounds the size, and FromText(), which runs
 * a fresh LevelReader. The reader copies a kind's template for each node, lays the file's values
 * over it and checks bounds on the way; the order of the parts is checked last, on the finished
 * tree.
 */
#include "track/LevelLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>

#include "platform/core/AssetFiles.h"
#include "platform/core/FieldJson.h"
#include "platform/core/FileIO.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "track/AirLine.h"
#include "track/Element.h"
#include "track/EnvironmentPart.h"
#include "track/EnvironmentTheme.h"
#include "track/FinishLine.h"
#include "track/GroupPath.h"
#include "track/Level.h"
#include "track/LevelKinds.h"

using engine::GameObject;
using engine::Json;
using engine::Vec3;

namespace {

// "a string", "an array", ... for "got ..." in messages.
std::string Described(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::null:
            return "null";
        case Json::value_t::number_float:
            return "a number";
        // The JSON library keeps signed and unsigned integers as two types, and both land here.
        default:
            return "an integer";
    }
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    // With no names the message still reads well: "expected a scenery kind (none registered)".
    return text.empty() ? "none registered" : text;
}

// The member's path below `path` ("$" is the file's root).
// A member's step in a path: `.name` for a plain name, `["..."]` (escaped) for any other, so a
// hostile key cannot break the error's one line or pass for another path.
std::string Member(const std::string& path, std::string_view key) {
    const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    // By default dump() throws on bytes that are not valid UTF-8; `replace` writes a substitute
    // character, so an odd key still gives a message.
    if (!plain) return path + "[" + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
    // The root's "$" is dropped before a plain name: "$" and "theme" give `theme`, "parts[0]" and
    // "kind" give `parts[0].kind`. A quoted key keeps it, as in `$["a b"]`.
    return path == "$" ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as an empty one matches everywhere and the loop
    // would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The JSON library's own wording ("[json.exception.type_error.302] type must be array, but is
// string") said the way the rest of the line speaks ("array, got string").
std::string Tidied(std::string message) {
    for (size_t at = message.find("[json.exception."); at != std::string::npos;
         at = message.find("[json.exception.")) {
        const size_t end = message.find("] ", at);
        // Without this exit an unclosed prefix would be found again at the same place for ever.
        if (end == std::string::npos) break;
        message.erase(at, end + 2 - at);
    }
    ReplaceAll(message, "type must be ", "");
    ReplaceAll(message, ", but is ", ", got ");
    ReplaceAll(message, ", found ", ", got ");
    // Comes after the removals, since cutting out the text between two words can bring two
    // "expected " together.
    ReplaceAll(message, "expected expected ", "expected ");
    return message;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Reads one level file into a template tree. Every check fails with the JSON path of the
// offending value and what was expected; the first failure ends the read.
class LevelReader {
public:
    // One reader serves one text: the object count, the road length and the error build up during
    // Read() and are not reset.
    LevelReader(std::string file, LevelLoader::Reading reading) : file(std::move(file)), reading(reading) {}

    std::unique_ptr<GameObject> Read(std::string_view text, const std::string& name) {
        std::string parseError;
        const std::optional<Json> document = engine::ParseJson(text, &parseError);
        if (!document) return Fail("$", "expected a JSON document (" + parseError + ")");
        const Json& root = *document;
        if (!ExpectType(root, "$", Json::value_t::object, "an object")) return nullptr;
        // Unknown members are looked for before the values are read, so a misspelt "snakelength"
        // is reported under its own name and not as a missing "snakeLength".
        if (!KnownMembers(root, "$", {"format", "snakeLength", "theme", "parts"})) return nullptr;

        // The half-built tree belongs to this pointer until the end, so each early return below
        // discards it with the objects attached so far.
        auto tree = GameObject::CreateTemplate(name);
        Level* level = tree->AddComponent<Level>();
        if (!ReadHeader(root, *level)) return nullptr;
        const Json* parts = Required(root, "$", "parts", Json::value_t::array, "an array of level parts");
        if (!parts) return nullptr;
        if (parts->empty()) return Fail("parts", "expected at least one level part");
        for (size_t i = 0; i < parts->size(); ++i)
            if (!ReadPart((*parts)[i], Index("parts", i), *tree)) return nullptr;
        // Runs once the parts are all attached and before CheckNeighbours() goes through
        // LevelParts().
        level->ValidateLevelPart();
        if (!CheckNeighbours(*level)) return nullptr;
        return tree;
    }

    const std::string& Error() const { return error; }

private:
    // Level values

    bool ReadHeader(const Json& root, Level& level) {
        const Json* format = Required(root, "$", "format", Json::value_t::number_integer, "an integer");
        if (!format) return false;
        // Checked ahead of the other header values, so a file of another format is reported as
        // that and not by a value that format may write differently.
        if (*format != LevelLoader::FORMAT)
            return Failed("format", engine::Format("expected {0} (the level format this game reads), got {1}",
                                                   LevelLoader::FORMAT, format->dump()));
        const Json* snake = Required(root, "$", "snakeLength", Json::value_t::number_integer, "an integer");
        if (!snake) return false;
        if (!InRange(*snake, 0, LevelLoader::MAX_SNAKE_LENGTH))
            return Failed("snakeLength", engine::Format("expected an integer from 0 to {0}, got {1}",
                                                        LevelLoader::MAX_SNAKE_LENGTH, snake->dump()));
        // The conversion to int comes after the range check, which works in 64 bits: 4294967296 is
        // refused there instead of being cut down to 0 here.
        level.SetSnakeLength(snake->get<int>());
        const Json* theme = Required(root, "$", "theme", Json::value_t::string, ThemeNames());
        if (!theme) return false;
        const std::optional<EnvironmentTheme> value = EnvironmentThemeFromName(theme->get<std::string>());
        if (!value) return Failed("theme", "expected " + ThemeNames() + ", got " + theme->dump());
        level.SetTheme(*value);
        return true;
    }

    static std::string ThemeNames() {
        std::string names;
        // Counts through the enum by value, so the themes must be numbered from 0 without gaps.
        for (int i = 0; i < ENVIRONMENT_THEME_COUNT; ++i)
            names += std::string(i == 0 ? "one of " : ", ") +
                     std::string(EnvironmentThemeName(static_cast<EnvironmentTheme>(i)));
        return names;
    }

    static bool InRange(const Json& value, int64_t min, int64_t max) {
        // An unsigned value too large for int64_t turns negative here (18446744073709551615
        // becomes -1), which a minimum of 0 refuses as well.
        const int64_t v = value.get<int64_t>();
        return v >= min && v <= max;
    }

    // Parts

    bool ReadPart(const Json& node, const std::string& path, GameObject& levelRoot) {
        if (!ExpectType(node, path, Json::value_t::object, "a level part object")) return false;
        if (!KnownMembers(node, path,
                          {"kind", "name", "active", "transform", "fields", "scenery", "elements"}))
            return false;
        GameObject* part = Create(node, path, {LevelKindCategory::Part}, "a level part kind", levelRoot);
        if (!part) return false;
        // By now Create() has laid the file's fields over the template's defaults, so the check
        // sees the values the part will really have, including those the file leaves out.
        if (!CheckPart(*part, path)) return false;
        if (const Json* scenery =
                Optional(node, path, "scenery", Json::value_t::array, "an array of scenery holders")) {
            for (size_t i = 0; i < scenery->size(); ++i)
                if (!ReadScenery((*scenery)[i], Index(Member(path, "scenery"), i), *part)) return false;
        } else if (!error.empty()) {
            return false;
        }
        // Depth counts from 1 for an element directly below the part; that element's own children
        // are at depth 2.
        return ReadChildren(node, path, "elements", {LevelKindCategory::Element, LevelKindCategory::Plain},
                            "an element kind", *part, 1);
    }

    // Values of a part that would break the road lookups or make the road unbounded.
    bool CheckPart(GameObject& object, const std::string& path) {
        // The static_cast holds because Create() lets through just the Part category here, and
        // CarriesItsComponent() has confirmed that the first component is a LevelPart.
        const auto* part = static_cast<const LevelPart*>(object.ComponentAt(0));
        const std::string fields = Member(path, "fields");
        // Written as "not greater than zero" so that NaN fails too; the second test catches
        // infinity.
        if (!(part->Speed() > 0.0f) || !std::isfinite(part->Speed()))
            return Failed(Member(fields, "speed"),
                          engine::Format("expected a positive number, got {0}", part->Speed()));
        // A road has no length field. Its length follows from its corner points, so it takes its
        // own check and skips the ones below.
        if (const auto* road = dynamic_cast<const RoadCreator::GroupPath*>(part))
            return CheckRoad(*road, fields);
        // Stays 0 for a part that is neither an AirLine nor a FinishLine, and 0 fails the check
        // below. A new sort of part with its own component therefore needs a branch here.
        float length = 0.0f;
        if (const auto* air = dynamic_cast<const AirLine*>(part)) length = air->length;
        const auto* finish = dynamic_cast<const FinishLine*>(part);
        if (finish) length = finish->length;
        if (!InDistance(length, 0.0f))
            return Failed(Member(fields, "length"),
                          engine::Format("expected a positive number of at most {0}, got {1}",
                                         LevelLoader::MAX_ROAD_LENGTH, length));
        return !finish || CheckFinish(*finish, fields);
    }

    // Where the balloons of a finish stretch stand: from start, spacing apart along it.
    bool CheckFinish(const FinishLine& finish, const std::string& fields) {
        if (!InDistance(finish.spacing, 0.0f))
            return Failed(Member(fields, "spacing"),
                          engine::Format("expected a positive number of at most {0}, got {1}",
                                         LevelLoader::MAX_ROAD_LENGTH, finish.spacing));
        // The sign does not matter, just the distance, and a start of 0 is allowed: the magnitude
        // 0 lies above the bound of -1, whereas a bound of 0 would refuse it.
        if (!InDistance(std::abs(finish.start), -1.0f))
            return Failed(Member(fields, "start"),
                          engine::Format("expected a number from -{0} to {0}, got {1}",
                                         LevelLoader::MAX_ROAD_LENGTH, finish.start));
        return true;
    }

    // A distance along the track the game can place things at: finite, above `above` and at
    // most the longest road a level may have.
    static bool InDistance(float value, float above) {
        return std::isfinite(value) && value > above && value <= LevelLoader::MAX_ROAD_LENGTH;
    }

    // Goes over the corners once. Each point is checked for its range, then for its distance from
    // the point before, and from the third point on for the turn made at the point before; the
    // level's total length follows after the loop.
    bool CheckRoad(const RoadCreator::GroupPath& road, const std::string& fields) {
        const std::string points = Member(fields, "points");
        if (road.points.size() < 2)
            return Failed(points,
                          engine::Format("expected at least two corner points, got {0}", road.points.size()));
        float polyline = 0.0f;
        for (size_t i = 0; i < road.points.size(); ++i) {
            const Vec3 p = road.points[i];
            // Finiteness has to be asked separately, because NaN compared with the limit gives
            // false and would pass as in range.
            if (!IsFinite(p) || std::abs(p.x) > LevelLoader::MAX_COORDINATE ||
                std::abs(p.y) > LevelLoader::MAX_COORDINATE || std::abs(p.z) > LevelLoader::MAX_COORDINATE)
                return Failed(Index(points, i), engine::Format("expected coordinates from -{0} to {0}",
                                                               LevelLoader::MAX_COORDINATE));
            if (i == 0) continue;
            const float segment = engine::Distance(road.points[i - 1], p);
            // Must come before DoublesBack(), which normalizes both segments and gets no direction
            // from one without length.
            if (segment < LevelLoader::MIN_SEGMENT)
                return Failed(Index(points, i),
                              engine::Format("expected a corner point at least {0} m from the one "
                                             "before, got the same point again",
                                             LevelLoader::MIN_SEGMENT));
            polyline += segment;
            // The turn at a corner is known once the point after it is read, so the error names i
            // - 1: with i = 2, points 0, 1 and 2 judge the corner `points[1]`.
            if (i >= 2 && DoublesBack(road.points[i - 2], road.points[i - 1], p))
                return Failed(
                    Index(points, i - 1),
                    "expected a corner that turns less than 180 degrees, got one that doubles back");
        }
        // The total runs over the roads of the whole level, measured straight from corner to
        // corner. If the limit were 1000 m, a first road of 600 m would pass and a second one
        // would fail with 1200 m.
        roadLength += polyline;
        if (roadLength > LevelLoader::MAX_ROAD_LENGTH)
            return Failed(points, engine::Format("expected at most {0} m of road in a level, got {1} m",
                                                 LevelLoader::MAX_ROAD_LENGTH, roadLength));
        // Both comparisons are false for NaN, so the negated range refuses it along with values
        // outside.
        if (!(road.turnCurvePercent >= LevelLoader::MIN_TURN_CURVE_PERCENT && road.turnCurvePercent <= 0.5f))
            return Failed(Member(fields, "turnCurvePercent"),
                          engine::Format("expected a number from {0} to 0.5, got {1}",
                                         LevelLoader::MIN_TURN_CURVE_PERCENT, road.turnCurvePercent));
        if (!std::isfinite(road.thickness))
            return Failed(Member(fields, "thickness"), "expected a finite number");
        return true;
    }

    // Whether the road leaves corner b straight back the way it came from a.
    static bool DoublesBack(Vec3 a, Vec3 b, Vec3 c) {
        // The dot product of two unit directions is the cosine of the turn: 1 straight on, 0 at a
        // right angle, -1 straight back. With a = (0,0,0), b = (0,0,10) and c = (0,0,4) the
        // directions are (0,0,1) and (0,0,-1), which gives -1.
        return engine::Dot(engine::Normalize(b - a), engine::Normalize(c - b)) < LevelLoader::MIN_TURN_COSINE;
    }

    // A flight needs a part on both sides: it flies from the end of one to the start of the other.
    // A finish needs a road before it: the snake starts on the first part, and a level that
    // starts on its finish is won without being played.
    bool CheckNeighbours(const Level& level) {
        const auto& list = level.LevelParts();
        // Read() has already refused an empty "parts" array, so this is about a list that is empty
        // although the file does have parts.
        if (list.empty()) return Failed("parts", "expected at least one active level part");
        // The parts of a level template follow a road that is not in the file.
        if (reading == LevelLoader::Reading::PartsAfterARoad) return true;
        bool road = false;
        for (size_t i = 0; i < list.size(); ++i) {
            // Updated before the finish test and kept once true. FinishLine then GroupPath fails
            // at `parts[0].kind`; GroupPath, AirLine, FinishLine passes this test and the one for
            // flights.
            road = road || dynamic_cast<const RoadCreator::GroupPath*>(list[i].Get());
            if (!road && dynamic_cast<const FinishLine*>(list[i].Get()))
                return Failed(Member(Index("parts", list[i]->GetGameObject()->SiblingIndex()), "kind"),
                              "expected a road (GroupPath) before the finish (a level cannot start on it)");
            if (!dynamic_cast<const AirLine*>(list[i].Get())) continue;
            // Parts are the level's children in file order, so the sibling index is the file's.
            if (i == 0 || i + 1 == list.size())
                return Failed(Member(Index("parts", list[i]->GetGameObject()->SiblingIndex()), "kind"),
                              "expected a part before and after an AirLine (it cannot start or end a level)");
        }
        return true;
    }

    // Scenery holders

    bool ReadScenery(const Json& node, const std::string& path, GameObject& part) {
        if (!ExpectType(node, path, Json::value_t::object, "a scenery holder object")) return false;
        if (!KnownMembers(node, path, {"name", "active", "transform", "themes"})) return false;
        // Holders do not go through Create(), which counts the other objects, so they are counted
        // here.
        if (!CountObject(path)) return false;
        // A holder node has no "kind" member; its kind is fixed. The result is still checked,
        // since Register() can replace the kind by one whose template lacks the component.
        const LevelKind* holderKind = LevelKinds::Find("EnvironmentPart");
        const GameObject* made = holderKind ? holderKind->Template() : nullptr;
        if (!made || !made->GetComponent<EnvironmentPart>())
            return Failed(path, "expected the EnvironmentPart kind to make a scenery holder");
        GameObject& object = Attach(*made, part);
        auto* holder = object.GetComponent<EnvironmentPart>();
        if (!ReadObjectValues(node, path, object)) return false;
        const Json* themes = Required(node, path, "themes", Json::value_t::array,
                                      "an array of scenery variants, one per theme (null for none)");
        if (!themes) return false;
        if (themes->size() > ENVIRONMENT_THEME_COUNT)
            return Failed(
                Member(path, "themes"),
                engine::Format("expected at most {0} variants, one per theme", ENVIRONMENT_THEME_COUNT));
        for (size_t i = 0; i < themes->size(); ++i) {
            const Json& variant = (*themes)[i];
            if (variant.is_null()) {
                // The position in the array stands for the theme, so an empty entry has to keep
                // the place: [null, {...}] gives the first theme nothing and the second one the
                // object.
                holder->themes.emplace_back();
                continue;
            }
            // The variant is created as a child of the holder object, and the holder then notes
            // which child belongs to this place in the array.
            GameObject* created =
                ReadNode(variant, Index(Member(path, "themes"), i),
                         {LevelKindCategory::Scenery, LevelKindCategory::Plain}, "a scenery kind", object, 1);
            if (!created) return false;
            holder->themes.emplace_back(created);
        }
        return true;
    }

    // Element trees and scenery objects

    GameObject* ReadNode(const Json& node, const std::string& path,
                         std::initializer_list<LevelKindCategory> allowed, const char* what,
                         GameObject& parent, int depth) {
        // Tested before anything is created. ReadNode() and ReadChildren() call each other, and
        // this bound is what limits their recursion on a deeply nested file.
        if (depth > LevelLoader::MAX_DEPTH) {
            Failed(path, engine::Format("expected at most {0} levels of children", LevelLoader::MAX_DEPTH));
            return nullptr;
        }
        if (!ExpectType(node, path, Json::value_t::object, "an object")) return nullptr;
        if (!KnownMembers(node, path, {"kind", "name", "active", "transform", "fields", "children"}))
            return nullptr;
        GameObject* object = Create(node, path, allowed, what, parent);
        if (!object) return nullptr;
        // The allowed categories are handed down unchanged, so a scenery object cannot hold a
        // track element, nor an element a scenery object.
        if (!ReadChildren(node, path, "children", allowed, what, *object, depth + 1)) return nullptr;
        return object;
    }

    bool ReadChildren(const Json& node, const std::string& path, const char* member,
                      std::initializer_list<LevelKindCategory> allowed, const char* what, GameObject& parent,
                      int depth) {
        const Json* children = Optional(node, path, member, Json::value_t::array, "an array of objects");
        // Null has two meanings here. Without an error the member is absent, which is fine and
        // leaves the parent without further children; with one, its type was wrong.
        if (!children) return error.empty();
        for (size_t i = 0; i < children->size(); ++i)
            if (!ReadNode((*children)[i], Index(Member(path, member), i), allowed, what, parent, depth))
                return false;
        return true;
    }

    // Makes the object of the node's kind under parent, with its fields, transform, name and
    // active flag.
    GameObject* Create(const Json& node, const std::string& path,
                       std::initializer_list<LevelKindCategory> allowed, const char* what,
                       GameObject& parent) {
        if (!CountObject(path)) return nullptr;
        const std::string kindPath = Member(path, "kind");
        const Json* kindName = Required(node, path, "kind", Json::value_t::string, what);
        if (!kindName) return nullptr;
        const LevelKind* kind = LevelKinds::Find(kindName->get<std::string>());
        // An unknown name and a known kind in the wrong place get the same message. A "GroupPath"
        // among a part's elements, for instance, is answered with the names of the element and
        // plain kinds.
        if (!kind || !Allowed(kind->category, allowed)) {
            Failed(kindPath, std::string("expected ") + what + " (" + Joined(KindNames(allowed)) + "), got " +
                                 kindName->dump());
            return nullptr;
        }
        const GameObject* made = kind->Template();
        // ReadFields() and CheckPart() go on to use the first component without testing it, so a
        // factory that made nothing or the wrong component has to be stopped here.
        if (!made || !CarriesItsComponent(*made, kind->category)) {
            Failed(kindPath,
                   "expected the kind " + kindName->dump() + " to make an object with its component");
            return nullptr;
        }
        // From here on the object hangs in the tree. If a later step fails it is not detached,
        // because Read() throws away the whole tree.
        GameObject& object = Attach(*made, parent);
        if (!ReadFields(node, path, object, *kind)) return nullptr;
        if (!ReadObjectValues(node, path, object)) return nullptr;
        return &object;
    }

    bool ReadFields(const Json& node, const std::string& path, GameObject& object, const LevelKind& kind) {
        const Json* fields =
            Optional(node, path, "fields", Json::value_t::object, "an object of designer fields");
        // Absent fields are no error: the object keeps the defaults that came with its template.
        if (!fields) return error.empty();
        const std::string fieldsPath = Member(path, "fields");
        if (kind.category == LevelKindCategory::Plain) {
            // An empty `{}` is accepted for a plain kind, as it sets nothing.
            if (fields->empty()) return true;
            return Failed(fieldsPath, "expected no fields (" + kind.name + " has no component)");
        }
        std::string fieldError;
        if (engine::LoadFields(*object.ComponentAt(0), *fields, fieldError))
            return CheckElement(object, fieldsPath);
        // LoadFields names the field first ("values: expected ..."), which makes the path.
        const size_t colon = fieldError.find(": ");
        // Without a field name in front, the whole text is reported against the fields object
        // itself.
        if (colon == std::string::npos) return Failed(fieldsPath, Tidied(fieldError));
        // Splits at the first ": ". From "points: expected type must be array, but is string" in
        // the first part come the path `parts[0].fields.points` and the message "expected array,
        // got string".
        return Failed(fieldsPath + "." + fieldError.substr(0, colon), Tidied(fieldError.substr(colon + 2)));
    }

    // An element's offset along the road: beyond the longest road a level may have it is no
    // place on any road (negative offsets mean "not placed by the road").
    bool CheckElement(const GameObject& object, const std::string& fieldsPath) {
        const auto* element = dynamic_cast<const Element*>(object.ComponentAt(0));
        // Parts and scenery have no Element as first component and pass here. For elements the
        // magnitude counts, so 0 and negative offsets are accepted, while NaN and infinity are
        // not.
        if (!element || InDistance(std::abs(element->LocalPosition()), -1.0f)) return true;
        return Failed(Member(fieldsPath, "position"),
                      engine::Format("expected a number from -{0} to {0}, got {1}",
                                     LevelLoader::MAX_ROAD_LENGTH, element->LocalPosition()));
    }

    // Name, active flag and transform of any object node.
    bool ReadObjectValues(const Json& node, const std::string& path, GameObject& object) {
        // Name, active flag and transform are optional one by one; what the file leaves out stays
        // as the template has it.
        if (const Json* name = Optional(node, path, "name", Json::value_t::string, "a string")) {
            object.SetName(name->get<std::string>());
        } else if (!error.empty()) {
            return false;
        }
        if (const Json* active = Optional(node, path, "active", Json::value_t::boolean, "a boolean")) {
            object.SetActive(active->get<bool>());
        } else if (!error.empty()) {
            return false;
        }
        const Json* transform = Optional(node, path, "transform", Json::value_t::object,
                                         "an object with position, rotation and scale");
        if (!transform) return error.empty();
        return ReadTransform(*transform, Member(path, "transform"), object.GetTransform());
    }

    bool ReadTransform(const Json& node, const std::string& path, engine::Transform& transform) {
        if (!KnownMembers(node, path, {"position", "rotation", "scale"})) return false;
        Vec3 value;
        // ReadVec3() returns false both for an absent vector and for a bad one. The error tells
        // them apart, so a transform that gives just a scale keeps the template's position and
        // rotation.
        if (ReadVec3(node, path, "position", value)) {
            // ReadVec3() has let finite numbers through and nothing else, so the largest magnitude
            // can be compared without a NaN upsetting the maximum.
            const float far = std::max({std::abs(value.x), std::abs(value.y), std::abs(value.z)});
            if (far > LevelLoader::MAX_COORDINATE)
                return Failed(
                    Member(path, "position"),
                    engine::Format("expected coordinates from -{0} to {0}", LevelLoader::MAX_COORDINATE));
            transform.SetLocalPosition(value);
        } else if (!error.empty()) {
            return false;
        }
        if (ReadVec3(node, path, "rotation", value)) {
            // The file writes a rotation as three Euler angles; the transform takes it as a
            // quaternion.
            transform.SetLocalRotation(engine::Quat::Euler(value));
        } else if (!error.empty()) {
            return false;
        }
        if (ReadVec3(node, path, "scale", value)) {
            transform.SetLocalScale(value);
        } else if (!error.empty()) {
            return false;
        }
        return true;
    }

    // False without an error when the member is absent.
    bool ReadVec3(const Json& node, const std::string& path, const char* key, Vec3& out) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        const std::string at = Member(path, key);
        constexpr const char* EXPECTED = "expected [x, y, z] of finite numbers";
        if (!it->is_array() || it->size() != 3)
            return Failed(at, std::string(EXPECTED) + ", got " + Described(*it));
        // The types are checked first because get<float>() throws on a string and takes a boolean
        // as 0 or 1.
        for (size_t i = 0; i < 3; ++i)
            if (!(*it)[i].is_number())
                return Failed(Index(at, i), "expected a number, got " + Described((*it)[i]));
        out = Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        // Tested after the conversion, since a number such as 1e300 is finite as a double but not
        // as a float.
        if (!IsFinite(out)) return Failed(at, EXPECTED);
        return true;
    }

    // Helpers

    // Whether the root's first component is what the category needs.
    static bool CarriesItsComponent(const GameObject& root, LevelKindCategory category) {
        // A root without components gives nullptr, and a dynamic_cast of nullptr is nullptr again,
        // so the cases below need no test of their own for it.
        const engine::Component* first = root.ComponentCount() > 0 ? root.ComponentAt(0) : nullptr;
        switch (category) {
            case LevelKindCategory::Part:
                return dynamic_cast<const LevelPart*>(first) != nullptr;
            case LevelKindCategory::Element:
                return dynamic_cast<const Element*>(first) != nullptr;
            case LevelKindCategory::SceneryHolder:
                return dynamic_cast<const EnvironmentPart*>(first) != nullptr;
            case LevelKindCategory::Scenery:
                // Scenery has no common base to ask for; some component must be there to receive
                // the fields.
                return first != nullptr;
            case LevelKindCategory::Plain:
                return true;
        }
        return false;
    }

    static bool Allowed(LevelKindCategory category, std::initializer_list<LevelKindCategory> allowed) {
        for (LevelKindCategory c : allowed)
            if (c == category) return true;
        return false;
    }

    static std::vector<std::string> KindNames(std::initializer_list<LevelKindCategory> allowed) {
        std::vector<std::string> names;
        // Names are sorted within a category, while the categories keep the order in which the
        // caller allows them.
        for (LevelKindCategory c : allowed)
            for (std::string& n : LevelKinds::Names(c)) names.push_back(std::move(n));
        return names;
    }

    // A template root cannot be moved under another object, so the kind's tree is copied there.
    static GameObject& Attach(const GameObject& made, GameObject& parent) {
        // The kind's template itself stays untouched, so the values read for one object do not
        // turn up in the next one of its kind.
        return *engine::Instantiate(made, &parent);
    }

    bool CountObject(const std::string& path) {
        // Counts nodes of the file, not the further objects a template may bring along. The count
        // goes up first, so exactly MAX_OBJECTS nodes pass and the next one fails.
        if (++objects <= LevelLoader::MAX_OBJECTS) return true;
        return Failed(path,
                      engine::Format("expected at most {0} objects in a level", LevelLoader::MAX_OBJECTS));
    }

    bool ExpectType(const Json& value, const std::string& path, Json::value_t type, const std::string& what) {
        if (HasType(value, type)) return true;
        return Failed(path, "expected " + what + ", got " + Described(value));
    }

    static bool HasType(const Json& value, Json::value_t type) {
        // The parser stores 5 as unsigned and -5 as signed, so comparing the exact type would
        // refuse plain positive numbers. 5.0 is a float and does not count as an integer.
        if (type == Json::value_t::number_integer) return value.is_number_integer();
        return value.type() == type;
    }

    const Json* Required(const Json& node, const std::string& path, const char* key, Json::value_t type,
                         const std::string& what) {
        auto it = node.find(key);
        if (it == node.end()) {
            Failed(Member(path, key), "missing; expected " + what);
            return nullptr;
        }
        // The pointer leads into the document held by Read() and is good for as long as that call
        // runs.
        return ExpectType(*it, Member(path, key), type, what) ? &*it : nullptr;
    }

    // Nullptr without an error when absent; nullptr with an error when of the wrong type.
    const Json* Optional(const Json& node, const std::string& path, const char* key, Json::value_t type,
                         const std::string& what) {
        auto it = node.find(key);
        if (it == node.end()) return nullptr;
        // A member written as null is present, not absent, so `"name": null` fails with "expected
        // a string, got null".
        return ExpectType(*it, Member(path, key), type, what) ? &*it : nullptr;
    }

    bool KnownMembers(const Json& node, const std::string& path, std::initializer_list<const char*> known) {
        // Needs an object, as key() throws for other values; the callers have checked the type
        // before.
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (found) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            return Failed(Member(path, it.key()), "unknown member; expected one of " + list);
        }
        return true;
    }

    bool Failed(const std::string& path, const std::string& message) {
        // The first failure stays even if a caller on the way out reports another. The result is
        // false throughout, so a check can report and leave in one return statement.
        if (error.empty()) error = file + ": " + OneLine(path + ": " + message);
        return false;
    }

    // The error is one line whatever the file holds: control characters are written escaped.
    static std::string OneLine(const std::string& text) {
        std::string line;
        line.reserve(text.size());
        for (const char c : text) {
            // Plain char may be signed, and then the bytes of UTF-8 letters would be negative and
            // count as control characters. The cast keeps them above 0x20, so such letters are
            // copied as they are.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
                line += c;
                continue;
            }
            char escaped[8];
            // A line break becomes the four characters \x0a, which fit the buffer together with
            // the closing zero.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            line += escaped;
        }
        return line;
    }

    // Failed() for the functions that hand back a tree instead of a bool.
    std::unique_ptr<GameObject> Fail(const std::string& path, const std::string& message) {
        Failed(path, message);
        return nullptr;
    }

    // What is being read
    std::string file;
    LevelLoader::Reading reading;
    // Running totals checked against the bounds
    int objects = 0;
    float roadLength = 0.0f;
    // The first failure, as the one line to report
    std::string error;
};

// Templates read so far, with what identifies the file's content.
struct CachedLevel {
    // The path is part of the comparison because the same level number may resolve to another file
    // than last time.
    std::filesystem::path file;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::shared_ptr<const GameObject> level;
};

// Holds at most one entry per level number, so a changed file replaces its older tree.
std::map<int, CachedLevel>& Cache() {
    // The object registry must outlive the templates kept here (statics die in reverse order).
    engine::ObjectRegistry::Instance();
    static std::map<int, CachedLevel> cache;
    return cache;
}

// The tree of a level file found in the resource store, its size already known.
std::unique_ptr<GameObject> ReadFile(const std::filesystem::path& file, std::uintmax_t size,
                                     const std::string& rootName, LevelLoader::Reading reading,
                                     std::string& error) {
    const std::string name = file.string();
    // file_size() gives the largest possible value when it fails, so a file whose size cannot be
    // read is stopped here too.
    if (size > LevelLoader::MAX_FILE_BYTES) {
        error = engine::Format("{0}: $: expected a file of at most {1} bytes, got {2}", name,
                               LevelLoader::MAX_FILE_BYTES, size);
        return nullptr;
    }
    // The limit is passed again because the file may have grown since its size was taken.
    const std::optional<std::string> text = engine::FileIO::ReadFile(file, LevelLoader::MAX_FILE_BYTES);
    if (!text) {
        error = engine::Format("{0}: $: expected a readable file of at most {1} bytes", name,
                               LevelLoader::MAX_FILE_BYTES);
        return nullptr;
    }
    return LevelLoader::FromText(*text, name, rootName, error, reading);
}

} // namespace

std::string LevelLoader::AssetName(int level) { return "Levels/Level" + std::to_string(level); }

// "Level12" gives 12 and "Level0" gives 0; "Level", "Level012" and "Level1b" give nothing.
std::optional<int> LevelLoader::LevelNumberOf(std::string_view stem) {
    constexpr std::string_view PREFIX = "Level";
    if (stem.substr(0, PREFIX.size()) != PREFIX) return std::nullopt;
    const std::string_view digits = stem.substr(PREFIX.size());
    // The decimal number without leading zeros: "Level012" is not a level name.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Both tests are needed: from_chars() stops without an error at the "b" of "1b", and reports a
    // number too large for int through `ec`.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::shared_ptr<const GameObject> LevelLoader::Load(int level) {
    std::string error;
    std::shared_ptr<const GameObject> tree = Load(level, error);
    // A level without a file gives nullptr and no error, so asking for one that does not exist
    // logs nothing.
    if (!error.empty()) engine::Log::Error(error);
    return tree;
}

std::shared_ptr<const GameObject> LevelLoader::Load(int level, std::string& error) {
    error.clear();
    const std::optional<std::filesystem::path> file = engine::AssetFiles::Find(AssetName(level), {".json"});
    if (!file) return nullptr;
    std::error_code ec;
    // The overloads with an error code report a failure through it instead of throwing, for
    // instance when the file vanishes after it was found.
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(*file, ec);
    auto& cache = Cache();
    // Path, time and size must all match. After an edit that changes the time or the size, the
    // file is read again, while those who still hold the older tree keep it alive through their
    // shared_ptr.
    if (auto it = cache.find(level); it != cache.end() && it->second.file == *file &&
                                     it->second.modified == modified && it->second.size == size)
        return it->second.level;

    std::shared_ptr<const GameObject> tree =
        ReadFile(*file, size, "Level" + std::to_string(level), Reading::Level, error);
    // Failures are not cached, so a broken file is read and reported again at the next call until
    // it loads.
    if (!tree) return nullptr;
    cache[level] = {*file, modified, size, tree};
    return tree;
}

// Gives the caller a tree of its own, read anew at each call. Unlike Load(), it treats an absent
// file as an error.
std::unique_ptr<GameObject> LevelLoader::ReadAsset(const std::string& assetName, std::string& error,
                                                   Reading reading) {
    error.clear();
    const std::optional<std::filesystem::path> file = engine::AssetFiles::Find(assetName, {".json"});
    if (!file) {
        error = assetName + ".json: $: missing (no such file in the asset folders)";
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*file, ec);
    // The root is named after the last piece of the asset name: "Levels/Level3" gives "Level3".
    return ReadFile(*file, size, std::filesystem::path(assetName).filename().string(), reading, error);
}

std::unique_ptr<GameObject> LevelLoader::FromText(std::string_view text, const std::string& file,
                                                  const std::string& name, std::string& error,
                                                  Reading reading) {
    LevelReader reader(file, reading);
    std::unique_ptr<GameObject> tree = reader.Read(text, name);
    // Assigned on success as well, which clears a message left from an earlier call.
    error = reader.Error();
    return tree;
}

std::vector<int> LevelLoader::LevelNumbers() {
    std::vector<int> numbers;
    // Files whose names do not follow the level pattern are passed over; the numbers keep the
    // order in which List() gives the names.
    for (const std::string& stem : engine::AssetFiles::List("Levels", ".json"))
        if (const std::optional<int> n = LevelNumberOf(stem)) numbers.push_back(*n);
    return numbers;
}

// Gives up the cache's share of the trees; one that is still held elsewhere lives on until its
// last holder lets go.
void LevelLoader::ClearCache() { Cache().clear(); }
